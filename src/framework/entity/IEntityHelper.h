#pragma once
// Makes and unmakes the instances of entity assets for the entity component.
// The component loads an entity's asset through the resource component, asks
// the helper for an instance and its entity, and when an instance leaves its
// group's pool asks the helper to release it (the component then unloads the
// asset).
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"

namespace Framework {

class Entity;
class EntityGroup;

class IEntityHelper : public Reflect::Object {
  REFLECT_CLASS(IEntityHelper, Reflect::Object)

 public:
  // A new instance of the loaded asset; null (or an exception) when it cannot
  // make one, which fails the show with a message naming the asset.
  virtual Engine::GameObject* InstantiateEntity(Engine::Object* entityAsset) = 0;
  // The entity of a new instance, which the helper places under the group.
  virtual Entity* CreateEntity(Engine::GameObject* instance, EntityGroup* group, const std::any& userData) = 0;
  virtual void ReleaseEntity(Engine::GameObject* instance) = 0;

  static void Bind(Reflect::ClassBuilder<IEntityHelper>&) {}
};

}  // namespace Framework
