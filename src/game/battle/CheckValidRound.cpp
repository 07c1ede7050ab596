#include "game/battle/CheckValidRound.h"

#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

void CheckValidRound::OnStart() { entity_ = gameObject()->GetComponent<Framework::Entity>(); }

TaskStatus CheckValidRound::OnUpdate() {
  Framework::Entity* entity = entity_.Get();
  if (entity == nullptr || EntityID->Value == -1) return TaskStatus::Failure;
  return EntityID->Value == entity->Id() ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace Game::Runtime
