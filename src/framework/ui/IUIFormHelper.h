#pragma once
// Makes and unmakes the instances of UI form assets for the UI component. The
// component loads a form's asset through the resource component, asks the
// helper for an instance and its form, and when an instance leaves the pool
// asks the helper to release it (the component then unloads the asset).
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"

namespace Framework {

class UIForm;
class UIGroup;

class IUIFormHelper : public Reflect::Object {
  REFLECT_CLASS(IUIFormHelper, Reflect::Object)

 public:
  // A new instance of the loaded asset; null (or an exception) when it cannot
  // make one, which fails the open with a message naming the asset.
  virtual Engine::GameObject* InstantiateUIForm(Engine::Object* uiFormAsset) = 0;
  // The form of a new instance, which the helper places in the group.
  virtual UIForm* CreateUIForm(Engine::GameObject* instance, UIGroup* group, const std::any& userData) = 0;
  virtual void ReleaseUIForm(Engine::GameObject* instance) = 0;

  static void Bind(Reflect::ClassBuilder<IUIFormHelper>&) {}
};

}  // namespace Framework
