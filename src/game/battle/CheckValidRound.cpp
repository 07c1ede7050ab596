#include "game/battle/CheckValidRound.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

// A tree an entity took from the behavior pool sits on a child of the entity's object.
void CheckValidRound::OnStart() { entity_ = gameObject()->GetComponentInParent<Framework::Entity>(); }

TaskStatus CheckValidRound::OnUpdate() {
  Framework::Entity* entity = entity_.Get();
  if (entity == nullptr || EntityID->Value == -1) return TaskStatus::Failure;
  return EntityID->Value == entity->Id() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Game::Runtime
