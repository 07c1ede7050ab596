/*
 * Draws GUI backgrounds and text on the screen and measures text for layout. DrawControl fills the
 * background, splits the text into lines of styled runs, measures them, places them by the style's
 * alignment and draws them as textured meshes. Rectangles arrive with y down from the top, while
 * meshes are built with y up from the bottom, so the screen height flips one into the other. Begin
 * has to come first in a pass, since the first draw after it readies the target for the rest.
 */
#include "engine/gui/GUIPainter.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/device/Screen.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/gui/RichText.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/Font.h"
#include "engine/text/TextGeometry.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

// How far an italic glyph leans: x moves by this much per pixel above the baseline.
constexpr float kItalicSlant = 0.2f;

struct Screen2D {
  float width, height;
};

Screen2D screenSize() {
  if (Render::RenderDevice::IsOpen())
    return {static_cast<float>(Render::RenderDevice::ScreenWidth()), static_cast<float>(Render::RenderDevice::ScreenHeight())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// One unit is one pixel, with the origin at the bottom left and y up.
Matrix4x4 pixelsToClip() {
  Screen2D s = screenSize();
  return glm::ortho(0.0f, s.width, 0.0f, s.height, -1.0f, 1.0f);
}

// Gives null, with an error logged, when the shader is not found; callers then skip their draw.
// The material is shared, so callers set whatever state they depend on before drawing.
Material* shared(const char* shaderName) {
  Shader* shader = Shader::Find(shaderName);
  if (shader == nullptr) {
    Debug::LogError(std::string("GUI: no shader \"") + shaderName + "\"");
    return nullptr;
  }
  // One material per shader for the process; a shader reloaded since gets a new one.
  static std::vector<std::pair<Reflect::Handle<Shader>, Material*>>* materials =
      new std::vector<std::pair<Reflect::Handle<Shader>, Material*>>();
  for (auto& [s, m] : *materials)
    if (s.Get() == shader) return m;
  auto* material = new Material(shader);
  materials->emplace_back(Reflect::Handle<Shader>(shader), material);
  return material;
}

std::vector<RichText::Line> linesOf(const std::string& text, const GUIStyle& style) {
  return style.richText ? RichText::Parse(text, style.textColor, style.fontSize)
                        : RichText::Plain(text, style.textColor, style.fontSize);
}

// A run without a size of its own takes the font's.
int sizeOf(const RichText::Run& run, Font& font) { return run.size > 0 ? run.size : font.fontSize(); }

TextStyle textStyle(const RichText::Run& run, Font& font) {
  TextStyle s;
  s.fontSize = sizeOf(run, font);
  s.color = run.color;
  return s;
}

// Faux bold: the run is drawn twice, one pixel apart.
float runWidth(const RichText::Run& run, Font& font) {
  if (run.text.empty()) return 0;
  return font.Measure(run.text, textStyle(run, font)).x + (run.bold ? 1.0f : 0.0f);
}

struct LineMetrics {
  float width = 0, ascent = 0, height = 0;
};

// Ascent and height are each the largest among the runs, so mixed sizes can share one baseline. A
// line without runs measures zero.
LineMetrics measure(const RichText::Line& line, Font& font) {
  LineMetrics m;
  for (const RichText::Run& run : line) {
    int size = sizeOf(run, font);
    m.width += runWidth(run, font);
    m.ascent = std::max(m.ascent, font.Ascent(size));
    m.height = std::max(m.height, font.LineHeight(size));
  }
  return m;
}

bool& targetReady() {
  static bool ready = false;
  return ready;
}

// Made ready by the first draw of a pass, so a pass that draws nothing costs nothing.
void readyTarget() {
  // Clearing again later in the pass would undo the depth state shared by the draws already made.
  if (targetReady()) return;
  targetReady() = true;
  RenderTexture::SetActive(nullptr);
  GL::Clear(true, false, Color::clear());
}

// `topLeft` in pixels from the screen's bottom-left corner.
void drawRun(const RichText::Run& run, Font& font, const Vector2& topLeft, float baseline) {
  Material* material = shared("UI/Text");
  if (material == nullptr) return;
  material->SetColor("_OutlineColor", Color::clear());
  // Set both ways, because the shared material keeps the keyword from the run before.
  font.bitmapGlyphs() ? material->EnableKeyword("BITMAP_GLYPHS") : material->DisableKeyword("BITMAP_GLYPHS");
  readyTarget();
  TextLayout layout = TextLayout::Build(font, run.text, textStyle(run, font));
  for (float offset : {0.0f, 1.0f}) {
    if (offset > 0 && !run.bold) break;
    for (TextGeometry::Batch& batch : TextGeometry::Build(layout, {topLeft.x + offset, topLeft.y}, run.color)) {
      if (run.italic) {
        std::vector<Vector3> vertices = batch.mesh->vertices();
        // Leans the glyph about its baseline: a vertex 10 pixels above moves 2 to the right, one 5
        // below moves 1 to the left.
        for (Vector3& v : vertices) v.x += (v.y - baseline) * kItalicSlant;
        batch.mesh->SetVertices(std::move(vertices));
      }
      // Glyphs can lie on several font pages, so the page is switched before its batch is drawn.
      material->SetMainTexture(font.Page(batch.page));
      Graphics::DrawMeshNow(batch.mesh.get(), pixelsToClip(), material);
    }
  }
}

}  // namespace

void GUIPainter::Begin() { targetReady() = false; }

void GUIPainter::FillRect(const Rect& rect, const Color& color) {
  if (!GraphicsDevice::active() || color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  Material* material = shared("UI/Default");
  if (material == nullptr) return;
  readyTarget();
  // On a screen 600 high, a rectangle at y 10 with height 20 gets top 590 and bottom 570.
  float top = screenSize().height - rect.y, bottom = top - rect.height;
  Mesh quad;
  quad.SetVertices({{rect.xMin(), bottom, 0}, {rect.xMax(), bottom, 0}, {rect.xMax(), top, 0}, {rect.xMin(), top, 0}});
  quad.SetColors(std::vector<Color>(4, color));
  // Two triangles sharing the diagonal from bottom left to top right, both clockwise with y up.
  quad.SetTriangles({0, 2, 1, 0, 3, 2});
  material->SetMainTexture(nullptr);
  Graphics::DrawMeshNow(&quad, pixelsToClip(), material);
}

// As wide as the widest line and as high as all lines together, without the style's padding; zero
// when there is no default font.
Vector2 GUIPainter::MeasureText(const std::string& text, const GUIStyle& style) {
  Font* font = Font::defaultFont();
  if (font == nullptr) return {0, 0};
  Vector2 size{0, 0};
  for (const RichText::Line& line : linesOf(text, style)) {
    LineMetrics m = measure(line, *font);
    size.x = std::max(size.x, m.width);
    size.y += m.height;
  }
  return size;
}

void GUIPainter::DrawControl(const Rect& rect, const std::string& text, const GUIStyle& style) {
  // Filled first so that the text lands on top, and filled even when there is no text or font.
  FillRect(rect, style.backgroundColor);
  Font* font = Font::defaultFont();
  if (!GraphicsDevice::active() || font == nullptr || text.empty()) return;
  Rect inner{rect.x + static_cast<float>(style.padding.left), rect.y + static_cast<float>(style.padding.top),
             rect.width - static_cast<float>(style.padding.horizontal()),
             rect.height - static_cast<float>(style.padding.vertical())};
  std::vector<RichText::Line> lines = linesOf(text, style);
  std::vector<LineMetrics> metrics;
  float height = 0;
  for (const RichText::Line& line : lines) height += metrics.emplace_back(measure(line, *font)).height;
  int anchor = static_cast<int>(style.alignment);
  // The alignment counts row by row, three to a row: 5 gives across 2 * 0.5 = 1 (right) and down 1
  // * 0.5 = 0.5 (middle).
  float across = static_cast<float>(anchor % 3) * 0.5f, down = static_cast<float>(anchor / 3) * 0.5f;
  float screenHeight = screenSize().height;
  // Spare height is shared out by the alignment: 40 of room for 20 of text, centred, starts 10
  // lower. Text higher than the room makes this negative and sticks out.
  float lineTop = inner.y + (inner.height - height) * down;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const LineMetrics& m = metrics[l];
    float x = inner.x + (inner.width - m.width) * across;
    float top = screenHeight - lineTop, baseline = top - m.ascent;
    for (const RichText::Run& run : lines[l]) {
      if (run.text.empty()) continue;
      // Lowers smaller runs onto the common baseline: with a line ascent of 16 and a run ascent of
      // 10, the run starts 6 pixels lower.
      float runTop = top - (m.ascent - font->Ascent(sizeOf(run, *font)));
      drawRun(run, *font, {x, runTop}, baseline);
      // The same width that measure added up, bold's extra pixel included, so the runs fill
      // exactly the width used for alignment.
      x += runWidth(run, *font);
    }
    lineTop += m.height;
  }
}

}  // namespace Engine
