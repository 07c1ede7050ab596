/*
 * Records quads and custom draws in one ordered list, then turns that list into draw calls. A
 * custom draw takes a placeholder slot among the quads, so both kinds share one drawing order.
 * Closing the outermost batching region regroups its quads in place, and Draw afterwards merges
 * neighbours with equal keys into one mesh. The lists last until Clear, which has to come before
 * the next frame is collected; meshes and materials outlive it and are reused.
 */
#include "uikit/Painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/log/Debug.h"

namespace UIKit {

// The outline counts for Text alone, because DrawRun passes it to the material for that kind only.
// Two image quads with different outlines still share a draw.
bool Painter::Key::operator==(const Key& o) const {
  if (texture != o.texture || kind != o.kind) return false;
  return kind != Kind::Text || (outline.r == o.outline.r && outline.g == o.outline.g && outline.b == o.outline.b &&
                                outline.a == o.outline.a);
}

Painter::Painter() = default;

Painter::~Painter() = default;

void Painter::Clear() {
  quads_.clear();
  customs_.clear();
  batchingDepth_ = 0;
}

void Painter::AddQuad(const Key& key, const Engine::Rect& rect, const Engine::Rect& uv, const Engine::Color& color) {
  // Only exact zero sizes are dropped here; a rect with a negative width or height is still
  // recorded.
  if (key.texture == nullptr || color.a <= 0 || rect.width == 0 || rect.height == 0) return;
  quads_.push_back({key, rect, uv, color, -1});
}

void Painter::AddCustom(CustomDraw draw) {
  customs_.push_back(std::move(draw));
  quads_.push_back({Key{}, {}, {}, {}, static_cast<int>(customs_.size() - 1)});
}

bool Painter::BeginBatching() {
  // The depth rises even when this returns false, so each call needs its own EndBatching, not just
  // the one that returned true.
  if (batchingDepth_++ > 0) return false;
  batchingStart_ = quads_.size();
  return true;
}

void Painter::EndBatching() {
  if (batchingDepth_ == 0) return;
  if (--batchingDepth_ == 0) Reorder(batchingStart_, quads_.size());
}

// Each quad joins the latest run of its kind that no later run of another
// kind overlaps it in; custom draws are walls nothing moves across.
void Painter::Reorder(std::size_t begin, std::size_t end) {
  // Members are indices into quads_ in ascending order, so quads of one run keep their relative
  // drawing order.
  struct Run {
    Key key;
    std::vector<std::size_t> members;
    bool wall = false;
  };
  std::vector<Run> runs;
  for (std::size_t i = begin; i < end; ++i) {
    const Quad& q = quads_[i];
    if (q.custom >= 0) {
      runs.push_back({q.key, {i}, true});
      continue;
    }
    int join = -1;
    // Searches from the latest run back. For A1, B1, A2, where A2 is clear of B1, A2 passes B1 and
    // joins A1, giving A1, A2, B1 and two draws. If A2 overlaps B1 the search stops there and A2
    // opens a third run, as moving it would put it beneath B1.
    for (int r = static_cast<int>(runs.size()) - 1; r >= 0; --r) {
      const Run& run = runs[static_cast<std::size_t>(r)];
      if (run.wall) break;
      if (run.key == q.key) {
        join = r;
        break;
      }
      bool overlaps = false;
      for (std::size_t m : run.members)
        if (quads_[m].rect.Overlaps(q.rect)) {
          overlaps = true;
          break;
        }
      if (overlaps) break;
    }
    if (join >= 0) runs[static_cast<std::size_t>(join)].members.push_back(i);
    else runs.push_back({q.key, {i}, false});
  }
  // The runs refer to quads_ by index, so the new order is built aside first; writing straight
  // into quads_ would overwrite quads still to be read. Each index lands in exactly one run, so
  // the region keeps its length.
  scratch_.clear();
  for (const Run& run : runs)
    for (std::size_t m : run.members) scratch_.push_back(quads_[m]);
  std::copy(scratch_.begin(), scratch_.end(), quads_.begin() + static_cast<std::ptrdiff_t>(begin));
}

int Painter::Draw(int width, int height, bool merge) {
  while (batchingDepth_ > 0) EndBatching();
  // Bottom is the height and top is 0, which makes y grow downwards: stage (0, 0) lands at clip
  // (-1, 1) and (width, height) at (1, -1).
  Engine::Matrix4x4 stageToClip = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1000.0f, 1000.0f);
  meshesUsed_ = 0;
  int draws = 0;
  for (std::size_t i = 0; i < quads_.size();) {
    if (quads_[i].custom >= 0) {
      customs_[static_cast<std::size_t>(quads_[i].custom)](stageToClip);
      ++draws;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    if (merge)
      while (end < quads_.size() && quads_[end].custom < 0 && quads_[end].key == quads_[i].key) ++end;
    DrawRun(i, end, stageToClip);
    ++draws;
    i = end;
  }
  return draws;
}

void Painter::DrawRun(std::size_t begin, std::size_t end, const Engine::Matrix4x4& stageToClip) {
  // Each run of one Draw takes a mesh of its own; the pool grows to the largest number of runs
  // seen and is used again from its start by the next Draw.
  if (meshesUsed_ == meshes_.size()) meshes_.push_back(std::make_unique<Engine::Mesh>());
  Engine::Mesh& mesh = *meshes_[meshesUsed_++];
  std::size_t n = end - begin;
  std::vector<Engine::Vector3> vertices;
  std::vector<Engine::Vector2> uv;
  std::vector<Engine::Color> colors;
  std::vector<int> triangles;
  vertices.reserve(n * 4);
  uv.reserve(n * 4);
  colors.reserve(n * 4);
  triangles.reserve(n * 6);
  for (std::size_t i = begin; i < end; ++i) {
    const Quad& q = quads_[i];
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{q.rect.xMin(), q.rect.yMin(), 0}, {q.rect.xMax(), q.rect.yMin(), 0},
                                     {q.rect.xMax(), q.rect.yMax(), 0}, {q.rect.xMin(), q.rect.yMax(), 0}});
    // Texture v grows upwards while stage y grows downwards, so the top corners take the uv's
    // yMax.
    uv.insert(uv.end(), {{q.uv.xMin(), q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.xMax(), q.uv.yMin()},
                         {q.uv.xMin(), q.uv.yMin()}});
    colors.insert(colors.end(), 4, q.color);
    // Two triangles share the diagonal from the first corner to the third. For the second quad
    // base is 4, giving 4, 5, 6 and 4, 6, 7.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetUv(std::move(uv));
  mesh.SetColors(std::move(colors));
  mesh.SetTriangles(std::move(triangles));
  Engine::Material* material = MaterialFor(quads_[begin].key);
  if (material == nullptr) return;
  // Runs of one kind share a material, so texture and outline are set again before each draw. The
  // first quad's key stands for the whole run.
  material->SetMainTexture(quads_[begin].key.texture);
  if (quads_[begin].key.kind == Kind::Text) material->SetColor("_OutlineColor", quads_[begin].key.outline);
  Engine::Graphics::DrawMeshNow(&mesh, stageToClip, material);
}

// Makes each material on first use and keeps it. A shader that is not found leaves the slot empty,
// so the next run of that kind looks it up, and logs, again.
Engine::Material* Painter::MaterialFor(const Key& key) {
  auto make = [](std::unique_ptr<Engine::Material>& slot, const char* shaderName, bool bitmap) {
    if (slot) return slot.get();
    Engine::Shader* shader = Engine::Shader::Find(shaderName);
    if (shader == nullptr) {
      Engine::Debug::LogError(std::string("UI: no shader \"") + shaderName + "\"");
      return static_cast<Engine::Material*>(nullptr);
    }
    slot = std::make_unique<Engine::Material>(shader);
    if (bitmap) slot->EnableKeyword("BITMAP_GLYPHS");
    return slot.get();
  };
  switch (key.kind) {
    case Kind::Image: return make(image_, "UI/Default", false);
    case Kind::Text: return make(text_, "UI/Text", false);
    case Kind::BitmapText: return make(bitmapText_, "UI/Text", true);
  }
  return nullptr;
}

}  // namespace UIKit
