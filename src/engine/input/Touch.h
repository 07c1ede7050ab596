#pragma once
// One finger on the screen in the current frame. Positions are pixels from the
// screen's bottom-left corner; deltaPosition is how far it moved this frame.
#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"
#include "reflect/Convert.h"

namespace Engine {

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};

  static void Bind(Reflect::ClassBuilder<Touch>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::Touch);
