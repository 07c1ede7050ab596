#pragma once
// The entity helper for assets that are object templates: an instance is a
// copy of the template, named as the template, under the group's object, with
// an Entity added when the template has none; releasing destroys the copy.
#include "framework/entity/IEntityHelper.h"

namespace Framework {

class DefaultEntityHelper : public IEntityHelper {
  REFLECT_CLASS(DefaultEntityHelper, IEntityHelper)

 public:
  Engine::GameObject* InstantiateEntity(Engine::Object* entityAsset) override;
  Entity* CreateEntity(Engine::GameObject* instance, EntityGroup* group, const std::any& userData) override;
  void ReleaseEntity(Engine::GameObject* instance) override;

  static void Bind(Reflect::ClassBuilder<DefaultEntityHelper>&) {}
};

}  // namespace Framework
