/*
 * Turns a loaded object template into an entity instance and destroys it again on release.
 * InstantiateEntity makes the copy, then CreateEntity puts it under the group's root and supplies
 * its Entity component.
 */
#include "framework/entity/DefaultEntityHelper.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"

namespace Framework {

Engine::GameObject* DefaultEntityHelper::InstantiateEntity(Engine::Object* entityAsset) {
  // A null asset also casts to null, so it ends in the same exception as an asset of another kind.
  auto* objectTemplate = dynamic_cast<Engine::ObjectTemplate*>(entityAsset);
  if (objectTemplate == nullptr)
    throw std::invalid_argument("Entity asset '" + (entityAsset ? entityAsset->name() : std::string("null")) +
                                "' is not an object template");
  Engine::GameObject* instance = objectTemplate->Instantiate();
  instance->SetName(objectTemplate->name());
  return instance;
}

Entity* DefaultEntityHelper::CreateEntity(Engine::GameObject* instance, EntityGroup* group, const std::any&) {
  if (Engine::GameObject* root = group->Root()) instance->transform()->SetParent(root->transform(), false);
  // An Entity carried by the template is kept; adding another would leave two on one object.
  Entity* entity = instance->GetComponent<Entity>();
  return entity != nullptr ? entity : instance->AddComponent<Entity>();
}

void DefaultEntityHelper::ReleaseEntity(Engine::GameObject* instance) { Engine::Object::Destroy(instance); }

}  // namespace Framework
