#pragma once
// What a UI event hands its listeners: the object it is delivered to, the
// object it started from, the touch that caused it and the event's data
// (the dragged object for a drop, a list's clicked item).
#include "engine/math/Vector2.h"
#include "reflect/Variant.h"

namespace UIKit {

class GObject;

struct EventContext {
  GObject* sender = nullptr;
  GObject* initiator = nullptr;
  int touchId = -1;
  // Stage pixels from the top-left corner.
  Engine::Vector2 inputPosition{0, 0};
  Reflect::Variant data;
};

}  // namespace UIKit
