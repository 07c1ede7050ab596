/*
 * Scans the ids in order and stops at the first that resolves to an active entity; an empty list
 * fails.
 */
#include "game/battle/CheckValidEntitys.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CheckValidEntitys::CheckValidEntitys() { Port("EntityIDList", EntityIDList); }

TaskStatus CheckValidEntitys::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  // The list ref has no default and can be null.
  if (!EntityIDList || entities == nullptr) return TaskStatus::Failure;
  for (int id : EntityIDList->Value) {
    Framework::Entity* entity = entities->GetEntity(id);
    // An id without an entity is passed over and the scan goes on.
    if (entity != nullptr && entity->gameObject()->activeInHierarchy()) return TaskStatus::Success;
  }
  return TaskStatus::Failure;
}

}  // namespace Game::Runtime
