/*
 * Walks the behavior tree components on the entity's object and sends each the event; without
 * trees nothing happens.
 */
#include "game/battle/EntityHit.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"

namespace Game::Runtime {

void EntityHit::Report(Framework::Entity& entity) {
  for (Behavior::BehaviorTree* tree : entity.gameObject()->GetComponents<Behavior::BehaviorTree>()) tree->SendEvent("Damage");
}

}  // namespace Game::Runtime
