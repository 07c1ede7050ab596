/*
 * Resolves one entity id on each update, builds a Sight from the current shared values and passes
 * both transforms to it. A positive result has two side effects: a turn is started through the
 * tween manager and the id is written out. A failed update leaves returnEntityID as it was, so it
 * can still hold the id of an earlier success.
 */
#include "game/battle/CanSeeEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/battle/Sight.h"
#include "game/entity/EntityExtension.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CanSeeEntity::CanSeeEntity() {
  Port("TagetEntityID", TagetEntityID);
  Port("fieldOfViewAngle", fieldOfViewAngle);
  Port("viewDistance", viewDistance);
  Port("offset", offset);
  Port("targetOffset", targetOffset);
  Port("ignoreLayerMask", ignoreLayerMask);
  Port("returnEntityID", returnEntityID);
}

TaskStatus CanSeeEntity::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  // -1 is the unset id and fails before the lookup.
  if (TagetEntityID->Value == -1 || entities == nullptr) return TaskStatus::Failure;
  Framework::Entity* entity = entities->GetEntity(TagetEntityID->Value);
  // Guards the transform() calls below.
  if (entity == nullptr || entity->gameObject() == nullptr) return TaskStatus::Failure;
  Sight sight{fieldOfViewAngle->Value, viewDistance->Value, offset->Value, targetOffset->Value, ignoreLayerMask->Value};
  if (!sight.Sees(*transform(), *entity->transform())) return TaskStatus::Failure;
  Tween::TweenManager::TurnTowards(transform(), entity->transform()->position(), 0.1f);
  returnEntityID->Value = entity->Id();
  return TaskStatus::Success;
}

void CanSeeEntity::OnReset() {
  returnEntityID = Behavior::SharedInt::From(-1);
  fieldOfViewAngle->Value = 90;
  viewDistance->Value = 1000;
  offset->Value = {0, 0, 0};
  targetOffset->Value = {0, 0, 0};
}

}  // namespace Game::Runtime
