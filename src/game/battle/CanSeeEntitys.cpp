/*
 * Filters the entities of named groups down to those a Sight accepts. The result list describes
 * the latest update alone, and the status follows from whether anything was added to it. Nothing
 * removes duplicates: a group named twice has its visible entities listed twice.
 */
#include "game/battle/CanSeeEntitys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityGroup.h"
#include "game/battle/Sight.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CanSeeEntitys::CanSeeEntitys() {
  Port("targetGroups", targetGroups);
  Port("fieldOfViewAngle", fieldOfViewAngle);
  Port("viewDistance", viewDistance);
  Port("offset", offset);
  Port("targetOffset", targetOffset);
  Port("ignoreLayerMask", ignoreLayerMask);
  Port("returnEntityIDList", returnEntityIDList);
}

TaskStatus CanSeeEntitys::OnUpdate() {
  // A reference, so the pushes below write straight into the shared list.
  auto& seen = returnEntityIDList->Value;
  // Cleared ahead of the component check, so that failure leaves an empty list rather than old
  // ids.
  seen.clear();
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return TaskStatus::Failure;
  Sight sight{fieldOfViewAngle->Value, viewDistance->Value, offset->Value, targetOffset->Value, ignoreLayerMask->Value};
  for (const std::string& name : targetGroups->Value) {
    // A group that does not exist is skipped and the others are still searched.
    if (!entities->HasEntityGroup(name)) continue;
    for (Framework::Entity* entity : EntityExtension::GetGroupEntitys(entities, name))
      if (entity->gameObject() != nullptr && sight.Sees(*transform(), *entity->transform())) seen.push_back(entity->Id());
  }
  return seen.empty() ? TaskStatus::Failure : TaskStatus::Success;
}

void CanSeeEntitys::OnReset() {
  returnEntityIDList->Value.clear();
  fieldOfViewAngle->Value = 90;
  viewDistance->Value = 1000;
  offset->Value = {0, 0, 0};
  targetOffset->Value = {0, 0, 0};
}

}  // namespace Game::Runtime
