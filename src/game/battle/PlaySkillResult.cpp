/*
 * Keeps a handler with an empty body registered for "DamageResult" on the owning tree, from
 * OnStart until the task or the tree ends.
 */
#include "game/battle/PlaySkillResult.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"

namespace Game::Runtime {

void PlaySkillResult::OnStart() {
  entity = gameObject() != nullptr ? gameObject()->GetComponent<Framework::Entity>() : nullptr;
  // A handler_ of 0 means unregistered, so a repeated start does not register twice.
  if (handler_ == 0) handler_ = Owner()->RegisterEvent("DamageResult", 1, [](std::span<const Reflect::Variant>) {});
}

void PlaySkillResult::Unregister() {
  if (handler_ == 0 || Owner() == nullptr) return;
  Owner()->UnregisterEvent(handler_);
  handler_ = 0;
}

}  // namespace Game::Runtime
