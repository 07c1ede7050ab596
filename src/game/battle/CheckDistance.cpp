/*
 * Splits the work between two calls: OnStart resolves the target transform once, and OnUpdate
 * measures to it. A change of EntityID or ChildName therefore counts only from the next OnStart,
 * while Distance and checkGameObject are read on each update.
 */
#include "game/battle/CheckDistance.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

CheckDistance::CheckDistance() {
  Port("EntityID", EntityID);
  Port("ChildName", ChildName);
  Port("Distance", Distance);
  Port("checkGameObject", checkGameObject);
}

void CheckDistance::OnStart() {
  // Cleared first, so the early return leaves no target from an earlier run.
  target_ = nullptr;
  Framework::EntityComponent* entities = EntityExtension::Component();
  Framework::Entity* entity = entities != nullptr ? entities->GetEntity(EntityID->Value) : nullptr;
  if (entity == nullptr) return;
  target_ = ChildName->Value.empty() ? entity->transform() : entity->transform()->Find(ChildName->Value);
}

TaskStatus CheckDistance::OnUpdate() {
  Engine::Transform* target = target_.Get();
  if (target == nullptr) return TaskStatus::Failure;
  Engine::GameObject* checked = checkGameObject->Value.Get();
  Engine::Transform* from = checked != nullptr ? checked->transform() : transform();
  // The limit is inclusive: with Distance 2, a gap of 2 succeeds and 2.5 fails.
  return Engine::Vector3Math::Distance(target->position(), from->position()) <= Distance->Value ? TaskStatus::Success
                                                                                                  : TaskStatus::Failure;
}

}  // namespace Game::Runtime
