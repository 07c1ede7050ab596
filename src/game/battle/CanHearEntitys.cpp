/*
 * Collects the ids of all candidate entities within a radius, taking the candidates either from
 * named groups or from a list of ids.
 */
#include "game/battle/CanHearEntitys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CanHearEntitys::CanHearEntitys() {
  Port("hearingRadius", hearingRadius);
  Port("IsGroup", IsGroup);
  Port("targetGroups", targetGroups);
  Port("targetEntityIDList", targetEntityIDList);
  Port("returnObjects", returnObjects);
}

TaskStatus CanHearEntitys::OnUpdate() {
  if (!returnObjects) return TaskStatus::Failure;
  auto& heard = returnObjects->Value;
  // Cleared before the first lookup, so a failing update leaves an empty list and not the ids of
  // the last one.
  heard.clear();
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return TaskStatus::Failure;
  const Engine::Vector3 from = transform()->position();
  // Skips entities that are gone or have no object; ids are appended in the order visited, without
  // a check for duplicates.
  auto hear = [&](Framework::Entity* entity) {
    if (entity != nullptr && entity->gameObject() != nullptr &&
        Engine::Vector3Math::Distance(from, entity->transform()->position()) < hearingRadius->Value)
      heard.push_back(entity->Id());
  };
  // The two sources exclude each other: with IsGroup set the id list is ignored, and unknown group
  // names are skipped.
  if (IsGroup->Value) {
    for (const std::string& name : targetGroups->Value)
      if (entities->HasEntityGroup(name))
        for (Framework::Entity* entity : EntityExtension::GetGroupEntitys(entities, name)) hear(entity);
  } else if (targetEntityIDList) {
    for (int id : targetEntityIDList->Value) hear(entities->GetEntity(id));
  }
  return heard.empty() ? TaskStatus::Failure : TaskStatus::Success;
}

// IsGroup and targetEntityIDList keep their values.
void CanHearEntitys::OnReset() {
  hearingRadius->Value = 50;
  targetGroups->Value.clear();
  if (returnObjects) returnObjects->Value.clear();
}

}  // namespace Game::Runtime
