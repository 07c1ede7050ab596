/*
 * OnStart settles which transform turns, and OnUpdate finds the entity by ID and starts the turn.
 * Success comes back at once, so the turn is still running when the task ends. A missing entity
 * component, entity or turning transform gives Failure.
 */
#include "game/battle/LookTarget.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

LookTarget::LookTarget() {
  Port("SelfGameObject", SelfGameObject);
  Port("entityID", entityID);
}

void LookTarget::OnStart() {
  Engine::GameObject* self = SelfGameObject->Value.Get();
  turning_ = self != nullptr ? self->transform() : transform();
}

TaskStatus LookTarget::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  Framework::Entity* entity = entities != nullptr ? entities->GetEntity(entityID->Value) : nullptr;
  if (entity == nullptr || turning_.Get() == nullptr) return TaskStatus::Failure;
  // The entity's position is read once, here.
  Tween::TweenManager::TurnTowards(turning_.Get(), entity->transform()->position(), 0.3f);
  return TaskStatus::Success;
}

}  // namespace Game::Runtime
