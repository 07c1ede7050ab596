/*
 * Turns the placed glyphs of a layout into meshes. Build moves each glyph's box by its pen and the
 * origin, appends it as a quad to the arrays of the glyph's font page, and then moves those arrays
 * into one mesh per page, so that each mesh can be drawn with a single texture.
 */
#include "engine/text/TextGeometry.h"

#include <map>

#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

struct Quads {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
};

void addQuad(Quads& q, const Rect& box, const Rect& uv) {
  int first = static_cast<int>(q.vertices.size());
  q.vertices.insert(q.vertices.end(), {{box.xMin(), box.yMin(), 0}, {box.xMax(), box.yMin(), 0},
                                       {box.xMax(), box.yMax(), 0}, {box.xMin(), box.yMax(), 0}});
  q.uv.insert(q.uv.end(), {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}});
  // Both triangles run clockwise with y up. For the second quad `first` is 4, giving 4, 6, 5 and
  // 4, 7, 6.
  q.triangles.insert(q.triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

}  // namespace

std::vector<TextGeometry::Batch> TextGeometry::Build(const TextLayout& layout, const Vector2& origin, const Color& color) {
  std::map<int, Quads> pages;
  for (const TextLayout::Placed& p : layout.glyphs()) {
    // A glyph on no page gets no quad; its advance already counted in the layout.
    if (p.glyph.page < 0) continue;
    Rect box = p.glyph.box;
    box.x += origin.x + p.pen.x;
    box.y += origin.y + p.pen.y;
    addQuad(pages[p.glyph.page], box, p.glyph.uv);
  }
  std::vector<Batch> batches;
  for (auto& [page, quads] : pages) {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName("Text");
    // Read before the move below empties the vertices.
    std::size_t n = quads.vertices.size();
    mesh->SetVertices(std::move(quads.vertices));
    mesh->SetUv(std::move(quads.uv));
    mesh->SetColors(std::vector<Color>(n, color));
    mesh->SetTriangles(std::move(quads.triangles));
    batches.push_back({page, std::move(mesh)});
  }
  return batches;
}

}  // namespace Engine
