#pragma once
// The quads of a laid-out text, one mesh for each font page it uses, in
// pixels with the layout's top-left corner at `origin`; each vertex carries
// the text's colour. What the text painter draws and a text renderer keeps.
#include <memory>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class TextLayout;

class TextGeometry {
 public:
  struct Batch {
    int page;
    std::unique_ptr<Mesh> mesh;
  };

  static std::vector<Batch> Build(const TextLayout& layout, const Vector2& origin, const Color& color);
};

}  // namespace Engine
