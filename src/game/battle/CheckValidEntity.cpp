/*
 * Looks an entity up by id on each update; the order of the checks decides between waiting and
 * failing.
 */
#include "game/battle/CheckValidEntity.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CheckValidEntity::CheckValidEntity() {
  Port("EntityID", EntityID);
  Port("CheckActiveInHierarchy", CheckActiveInHierarchy);
}

TaskStatus CheckValidEntity::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  // EntityID has no default, so the ref itself can be null and is tested before use.
  if (!EntityID || entities == nullptr) return TaskStatus::Failure;
  // Asked before GetEntity, so a loading id waits instead of being judged by the lookup.
  if (entities->IsLoadingEntity(EntityID->Value)) return TaskStatus::Running;
  Framework::Entity* entity = entities->GetEntity(EntityID->Value);
  if (entity == nullptr) return TaskStatus::Failure;
  if (!CheckActiveInHierarchy->Value) return TaskStatus::Success;
  return entity->gameObject()->activeInHierarchy() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Game::Runtime
