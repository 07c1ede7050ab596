#pragma once
// Marks an object, and its children's colliders, as a body that moves, so
// its solid colliders report collisions. It is moved by its transform only:
// no forces, no gravity.
#include "engine/core/Component.h"

namespace Engine {

class Rigidbody : public Component {
  REFLECT_CLASS(Rigidbody, Component)
 public:
  static void Bind(Reflect::ClassBuilder<Rigidbody>& b);
};

}  // namespace Engine
