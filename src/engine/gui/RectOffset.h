#pragma once
// Space kept free inside the edges of a rectangle, in pixels.
#include "reflect/Convert.h"

namespace Engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;

  static void Bind(Reflect::ClassBuilder<RectOffset>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::RectOffset);
