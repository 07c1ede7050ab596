/*
 * Finds the entity component once in OnStart, then reads its id in OnUpdate through a handle that
 * is checked for null each time.
 */
#include "game/battle/GetEntityID.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"

namespace Game::Runtime {

void GetEntityID::OnStart() {
  Engine::GameObject* object = targetGameObject->Value ? targetGameObject->Value.Get() : gameObject();
  entity = object != nullptr ? object->GetComponent<Framework::Entity>() : nullptr;
}

Behavior::TaskStatus GetEntityID::OnUpdate() {
  Framework::Entity* found = entity.Get();
  // On failure returnID keeps its previous value.
  if (found == nullptr) return Behavior::TaskStatus::Failure;
  returnID->Value = found->Id();
  return Behavior::TaskStatus::Success;
}

}  // namespace Game::Runtime
