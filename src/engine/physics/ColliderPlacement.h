#pragma once
// How a collider's local centre and sizes become world ones under its
// transform: sizes scale by the absolute world scale.
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Engine::ColliderPlacement {

inline Vector3 Scale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {s.x < 0 ? -s.x : s.x, s.y < 0 ? -s.y : s.y, s.z < 0 ? -s.z : s.z};
}

}  // namespace Engine::ColliderPlacement
