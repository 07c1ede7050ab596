/*
 * Picks an entity from the tree's own object or by id, then hides it through the entity component.
 */
#include "game/battle/HideEntity.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

Behavior::TaskStatus HideEntity::OnUpdate() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return Behavior::TaskStatus::Failure;
  Framework::Entity* entity = nullptr;
  if (HideSelf->Value)
    entity = gameObject() != nullptr ? gameObject()->GetComponent<Framework::Entity>() : nullptr;
  else
    entity = entities->GetEntity(entityID->Value);
  // With HideSelf the entity comes from the object, so HasEntity confirms that the component knows
  // its id.
  if (entity == nullptr || !entities->HasEntity(entity->Id())) return Behavior::TaskStatus::Failure;
  // GetComponent yields a single tree, so a second one on the object would stay.
  if (DestroyTree->Value)
    if (auto* tree = entity->gameObject()->GetComponent<Behavior::BehaviorTree>()) Engine::Object::Destroy(tree);
  entities->HideEntity(entity->Id(), {});
  return Behavior::TaskStatus::Success;
}

}  // namespace Game::Runtime
