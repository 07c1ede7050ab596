#pragma once
// The UI form helper for assets that are object templates: an instance is a
// copy of the template, named as the template, under the group's object, with a UIForm added when the
// template has none; releasing destroys the copy.
#include "framework/ui/IUIFormHelper.h"

namespace Framework {

class DefaultUIFormHelper : public IUIFormHelper {
  REFLECT_CLASS(DefaultUIFormHelper, IUIFormHelper)

 public:
  Engine::GameObject* InstantiateUIForm(Engine::Object* uiFormAsset) override;
  UIForm* CreateUIForm(Engine::GameObject* instance, UIGroup* group, const std::any& userData) override;
  void ReleaseUIForm(Engine::GameObject* instance) override;

  static void Bind(Reflect::ClassBuilder<DefaultUIFormHelper>&) {}
};

}  // namespace Framework
