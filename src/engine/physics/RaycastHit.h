#pragma once
// Where a ray or a swept sphere met a collider.
#include "engine/math/Vector3.h"
#include "reflect/Convert.h"
#include "reflect/Handle.h"

namespace Engine {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Reflect::Handle<Collider> hitCollider;

  // Null once the collider is gone.
  Collider* collider() const;
  Transform* transform() const;

  static void Bind(Reflect::ClassBuilder<RaycastHit>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::RaycastHit);
