#pragma once
// Immediate commands on the active render target.
#include "engine/math/Color.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class GL {
 public:
  static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor);

  static void Bind(Reflect::ClassBuilder<GL>& b);
};

}  // namespace Engine
