/*
 * Looks up one entity by id on each update and compares its distance from this object with a
 * radius.
 */
#include "game/battle/CanHearEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CanHearEntity::CanHearEntity() {
  // The names given to Port are the ones under which the fields are exposed, so they must stay in
  // step with them.
  Port("hearingRadius", hearingRadius);
  Port("targetEntityID", targetEntityID);
  Port("returnEntityID", returnEntityID);
}

TaskStatus CanHearEntity::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (targetEntityID->Value == -1 || entities == nullptr) return TaskStatus::Failure;
  Framework::Entity* entity = entities->GetEntity(targetEntityID->Value);
  if (entity == nullptr || entity->gameObject() == nullptr) return TaskStatus::Failure;
  // The negated comparison also fails for a NaN distance. With a radius of 50, a distance of 49.9
  // passes and exactly 50 does not.
  if (!(Engine::Vector3Math::Distance(transform()->position(), entity->transform()->position()) < hearingRadius->Value))
    return TaskStatus::Failure;
  // Written only on success; after a failure the id found earlier remains.
  returnEntityID->Value = entity->Id();
  return TaskStatus::Success;
}

void CanHearEntity::OnReset() {
  hearingRadius->Value = 50;
  targetEntityID->Value = -1;
}

}  // namespace Game::Runtime
