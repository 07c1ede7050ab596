/*
 * Keeps the meshes of a text in the world and draws them page by page. Setters that affect the
 * meshes only set `changed_`; Build, reached from bounds, NativeMesh and Draw, then lays the text
 * out again and refreshes the batches and the box together. Character size and outline colour do
 * not set the mark, because the first is applied in the matrix and the second in the material.
 */
#include "engine/text/TextMesh.h"

#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/log/Debug.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"
#include "engine/text/TextStyle.h"

namespace Engine {
namespace {

// Where the box's top-left corner goes for the anchor's point to be at 0:
// the anchor's column and row as fractions of the box.
Vector2 originFor(TextAnchor anchor, const Vector2& size) {
  // Relies on the enum running row by row, three to a row. LowerCenter is 7, so column 0.5 and row
  // 1; a box of 100 by 40 gets its top-left corner at (-50, 40).
  int index = static_cast<int>(anchor);
  float column = static_cast<float>(index % 3) / 2, row = static_cast<float>(index / 3) / 2;
  return {-size.x * column, size.y * row};
}

}  // namespace

TextMesh::TextMesh() = default;

TextMesh::~TextMesh() = default;

void TextMesh::SetText(const std::string& text) {
  // Setting the same text every frame costs no rebuild.
  if (text == text_) return;
  text_ = text;
  changed_ = true;
}

Font* TextMesh::font() const { return font_.Get(); }

void TextMesh::SetFont(Font* font) {
  font_ = font;
  changed_ = true;
}

void TextMesh::SetFontSize(int size) {
  if (size < 0) throw std::invalid_argument("TextMesh.fontSize must not be negative, got " + std::to_string(size));
  fontSize_ = size;
  changed_ = true;
}

void TextMesh::SetColor(const Color& color) {
  color_ = color;
  changed_ = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
  // An enum value can hold any integer of its underlying type, and originFor would turn an unknown
  // one into a point off the box.
  if (static_cast<int>(anchor) < 0 || static_cast<int>(anchor) > static_cast<int>(TextAnchor::LowerRight))
    throw std::invalid_argument("TextMesh.anchor: no such anchor " + std::to_string(static_cast<int>(anchor)));
  anchor_ = anchor;
  changed_ = true;
}

void TextMesh::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  changed_ = true;
}

void TextMesh::SetCharacterSize(float size) {
  // Written as a negation so that NaN is refused as well.
  if (!(size > 0)) throw std::invalid_argument("TextMesh.characterSize must be above 0, got " + std::to_string(size));
  characterSize_ = size;
}

void TextMesh::SetOutlineWidth(float width) {
  // The negated test refuses NaN too.
  if (!(width >= 0))
    throw std::invalid_argument("TextMesh.outlineWidth must not be negative, got " + std::to_string(width));
  outlineWidth_ = width;
  changed_ = true;
}

void TextMesh::SetOutlineColor(const Color& color) { outlineColor_ = color; }

Font* TextMesh::drawFont() const {
  Font* f = font();
  return f != nullptr ? f : Font::defaultFont();
}

void TextMesh::Build() const {
  if (!changed_) return;
  // Cleared before the work, so a layout that throws is not tried again until a setter marks a
  // change; the batches stay empty until then.
  changed_ = false;
  ++buildCount_;
  batches_.clear();
  // With no font or no text the box stays a single point at the object's position.
  boxMin_ = boxMax_ = Vector2(0, 0);
  Font* f = drawFont();
  if (f == nullptr || text_.empty()) return;
  TextStyle style;
  style.fontSize = fontSize_;
  style.color = color_;
  style.outlineWidth = outlineWidth_;
  style.outlineColor = outlineColor_;
  style.alignment = alignment_;
  TextLayout layout = TextLayout::Build(*f, text_, style);
  Vector2 origin = originFor(anchor_, layout.size());
  // The origin is the top-left corner and y runs up, so the lower edge is the origin less the
  // height.
  boxMin_ = {origin.x, origin.y - layout.size().y};
  boxMax_ = {origin.x + layout.size().x, origin.y};
  // Glyphs may reach past the box (an outline always does).
  for (const TextLayout::Placed& p : layout.glyphs()) {
    Vector2 low = origin + p.pen + Vector2(p.glyph.box.xMin(), p.glyph.box.yMin());
    Vector2 high = origin + p.pen + Vector2(p.glyph.box.xMax(), p.glyph.box.yMax());
    boxMin_ = glm::min(boxMin_, low);
    boxMax_ = glm::max(boxMax_, high);
  }
  // Uses the same origin as the box above, so that bounds and meshes agree.
  batches_ = TextGeometry::Build(layout, origin, color_);
}

Matrix4x4 TextMesh::localToWorld() const {
  Matrix4x4 toWorld = transform() != nullptr ? transform()->localToWorldMatrix() : Matrix4x4(1);
  // The scale stands on the right and so applies to the pixel positions first, before the object's
  // own transform.
  return toWorld * glm::scale(Matrix4x4(1), Vector3(characterSize_));
}

// Null means there is nothing to draw with: no font, no text or no shader. Without a shared
// material, one default material is made on first use and kept for later calls.
Material* TextMesh::drawMaterial() {
  Font* f = drawFont();
  if (f == nullptr || text_.empty()) return nullptr;
  Material* m = nullptr;
  if (sharedMaterial() != nullptr) {
    m = material();
  } else {
    if (default_ == nullptr) {
      Shader* shader = Shader::Find(TextPainter::kShader);
      if (shader == nullptr) return nullptr;
      default_ = std::make_unique<Material>(shader);
    }
    m = default_.get();
  }
  // Set on every call, which is how a new outline colour shows without new meshes.
  m->SetColor("_OutlineColor", outlineColor_);
  // The material outlives a change of font, so the keyword has to be switched off as well as on.
  if (f->bitmapGlyphs()) m->EnableKeyword("BITMAP_GLYPHS");
  else m->DisableKeyword("BITMAP_GLYPHS");
  return m;
}

Bounds TextMesh::bounds() const {
  Build();
  // Build keeps corners while Bounds takes a centre and half sizes: corners 0 and 10 give 5 and 5.
  // The depth is zero before the transform.
  Vector2 center = (boxMin_ + boxMax_) * 0.5f, half = (boxMax_ - boxMin_) * 0.5f;
  return Bounds{Vector3(center, 0), Vector3(half, 0)}.Transformed(localToWorld());
}

Render::Id TextMesh::NativeMesh() {
  Build();
  return batches_.empty() ? 0 : batches_.front().mesh->NativeMesh();
}

bool TextMesh::Draw(Material* material, int pass, const Matrix4x4& worldToClip) {
  if (material == nullptr) return false;
  // An invalid argument raised by the layout is logged under the object's name, and only this text
  // is skipped.
  try {
    Build();
  } catch (const std::invalid_argument& e) {
    Debug::LogError(std::string("TextMesh '") + name() + "': " + e.what());
    return false;
  }
  Font* f = drawFont();
  if (f == nullptr || batches_.empty()) return false;
  Matrix4x4 toWorld = localToWorld();
  Shader::SetGlobalMatrix("MATRIX_M", toWorld);
  for (const TextGeometry::Batch& batch : batches_) {
    // The page's texture goes into the material before SetPass, and the pass is set again for each
    // batch because the texture differs. If a pass fails, pages drawn earlier remain on the
    // target.
    material->SetMainTexture(f->Page(batch.page));
    if (!material->SetPass(pass, worldToClip * toWorld)) return false;
    Render::RenderDevice::DrawMesh(batch.mesh->NativeMesh());
  }
  return true;
}

// Each property writes through its setter, so values set by reflection get the same checks and
// change marks as calls from code.
void TextMesh::Bind(Reflect::ClassBuilder<TextMesh>& b) {
  b.Property("text", &TextMesh::text, &TextMesh::SetText)
      .Property("font", &TextMesh::font, &TextMesh::SetFont)
      .Property("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize)
      .Property("color", &TextMesh::color, &TextMesh::SetColor)
      .Property("anchor", &TextMesh::anchor, &TextMesh::SetAnchor)
      .Property("alignment", &TextMesh::alignment, &TextMesh::SetAlignment)
      .Property("characterSize", &TextMesh::characterSize, &TextMesh::SetCharacterSize)
      .Property("outlineWidth", &TextMesh::outlineWidth, &TextMesh::SetOutlineWidth)
      .Property("outlineColor", &TextMesh::outlineColor, &TextMesh::SetOutlineColor);
}

}  // namespace Engine
