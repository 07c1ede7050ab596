/*
 * Creates UI form objects from loaded templates, places them below their group and destroys them
 * on release.
 */
#include "framework/ui/DefaultUIFormHelper.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"

namespace Framework {

Engine::GameObject* DefaultUIFormHelper::InstantiateUIForm(Engine::Object* uiFormAsset) {
  // A null asset also fails this cast, so both cases throw, with "null" standing in for the name.
  auto* objectTemplate = dynamic_cast<Engine::ObjectTemplate*>(uiFormAsset);
  if (objectTemplate == nullptr)
    throw std::invalid_argument("UI form asset '" + (uiFormAsset ? uiFormAsset->name() : std::string("null")) +
                                "' is not an object template");
  Engine::GameObject* instance = objectTemplate->Instantiate();
  instance->SetName(objectTemplate->name());
  return instance;
}

UIForm* DefaultUIFormHelper::CreateUIForm(Engine::GameObject* instance, UIGroup* group, const std::any&) {
  // If the group has no root, the instance keeps its current parent.
  if (Engine::GameObject* root = group->Root()) instance->transform()->SetParent(root->transform(), false);
  UIForm* form = instance->GetComponent<UIForm>();
  // A UIForm already on the instance is reused, so a second call on the same instance adds no
  // duplicate.
  return form != nullptr ? form : instance->AddComponent<UIForm>();
}

void DefaultUIFormHelper::ReleaseUIForm(Engine::GameObject* instance) { Engine::Object::Destroy(instance); }

}  // namespace Framework
