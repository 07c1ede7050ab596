/*
 * Measures from a point to an object's current position on each update and keeps no state between
 * calls.
 */
#include "game/battle/CheckDistancePos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CheckDistancePos::CheckDistancePos() {
  Port("pos", pos);
  Port("Distance", Distance);
  Port("checkGameObject", checkGameObject);
}

TaskStatus CheckDistancePos::OnUpdate() {
  // Passes before any distance is measured, however far away the object is.
  if (Engine::Vector3Math::Equals(pos->Value, Engine::Vector3(0, 0, 0))) return TaskStatus::Success;
  Engine::GameObject* checked = checkGameObject->Value.Get();
  Engine::Transform* from = checked != nullptr ? checked->transform() : transform();
  // Inclusive limit: (3, 4, 0) is 5 from an object at the origin, so Distance 5 succeeds and 4
  // fails.
  return Engine::Vector3Math::Distance(pos->Value, from->position()) <= Distance->Value ? TaskStatus::Success
                                                                                       : TaskStatus::Failure;
}

}  // namespace Game::Runtime
