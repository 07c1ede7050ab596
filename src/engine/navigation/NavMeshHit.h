#pragma once
// A point found on the nav mesh.
#include "engine/math/Vector3.h"
#include "reflect/Convert.h"

namespace Engine {

struct NavMeshHit {
  Vector3 position{0};
  float distance = 0;  // from the point asked about
  bool hit = false;

  static void Bind(Reflect::ClassBuilder<NavMeshHit>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::NavMeshHit);
