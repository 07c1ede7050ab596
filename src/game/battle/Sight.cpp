/*
 * Tests distance and angle first and casts a physics line only for targets with a collider.
 */
#include "game/battle/Sight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Runtime {

bool Sight::Sees(const Engine::Transform& viewer, const Engine::Transform& target) const {
  using Engine::Vector3;
  const Vector3 eye = viewer.TransformPoint(offset);
  Vector3 direction = target.position() - eye;
  // The angle uses the full 3D direction, so it is taken before y is zeroed for the horizontal
  // distance.
  const float angle = Engine::Vector3Math::Angle(direction, viewer.forward());
  direction.y = 0;
  // With a 90 degree field the angle must stay below 45; the negated comparisons also reject NaN.
  if (!(Engine::Vector3Math::Magnitude(direction) < viewDistance) || !(angle < fieldOfViewAngle * 0.5f)) return false;
  if (target.gameObject()->GetComponentInChildren<Engine::Collider>(true) == nullptr) return true;
  auto hit = Engine::Physics::Linecast(eye, target.TransformPoint(targetOffset), ~ignoreLayerMask);
  if (!hit) return false;
  const Engine::Transform* struck = hit->transform();
  return struck != nullptr && (struck->IsChildOf(&target) || target.IsChildOf(struck));
}

}  // namespace Game::Runtime
