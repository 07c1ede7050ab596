#pragma once
// A half-line from an origin along a unit direction.
#include "engine/math/Vector3.h"
#include "reflect/Convert.h"

namespace Engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }

  static void Bind(Reflect::ClassBuilder<Ray>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::Ray);
