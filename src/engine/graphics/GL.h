#pragma once
// Immediate commands on the active render target.
#include "engine/math/Color.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class GL {
 public:
  static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor);
  // Swaps front and back faces for culling, for views that mirror the picture.
  static bool invertCulling();
  static void SetInvertCulling(bool invert);

  static void Bind(Reflect::ClassBuilder<GL>& b);
};

}  // namespace Engine
