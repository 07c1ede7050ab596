/*
 * When the tree ends and IsLauncher is set, destroys the BehaviorTree on the object's entity and
 * then hides that entity. An object with no entity is left untouched; an entity no longer
 * registered loses its tree but gets no hide call.
 */
#include "game/battle/LauncherBase.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

void LauncherBase::OnBehaviorComplete() {
  Engine::GameObject* object = gameObject();
  if (!IsLauncher->Value || object == nullptr) return;
  Framework::Entity* entity = object->GetComponent<Framework::Entity>();
  if (entity == nullptr) return;
  if (auto* tree = entity->gameObject()->GetComponent<Behavior::BehaviorTree>()) Engine::Object::Destroy(tree);
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities != nullptr && entities->HasEntity(entity->Id())) entities->HideEntity(entity->Id(), {});
}

}  // namespace Game::Runtime
