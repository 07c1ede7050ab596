#pragma once
// The entity component's record of one entity instance, a component on the
// instance's object: the id and asset of the current show, its group, and the
// logic that each life step is passed on to. The logic is a component of the
// type the show asked for; an instance reused with another logic type drops
// its old logic and gets a new one, which is initialised like that of a new
// instance.
#include <any>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/TypeInfo.h"

namespace Framework {

class EntityGroup;

class Entity : public Engine::MonoBehaviour {
  REFLECT_CLASS(Entity, Engine::MonoBehaviour)

 public:
  int Id() const { return id_; }
  const std::string& EntityAssetName() const { return assetName_; }
  EntityGroup* GetEntityGroup() const { return group_.Get(); }
  EntityLogic* Logic() const { return logic_.Get(); }

  // The life steps, called by the entity component. OnInit throws
  // std::invalid_argument for a logic type that is no EntityLogic.
  void OnInit(int entityId, const std::string& assetName, EntityGroup* group, bool isNewInstance,
              const Reflect::TypeInfo& logicType, const std::any& userData);
  void OnShow(const std::any& userData);
  void OnHide(bool isShutdown, const std::any& userData);
  void OnAttached(Entity* childEntity, Engine::Transform* parentTransform, const std::any& userData);
  void OnDetached(Entity* childEntity, const std::any& userData);
  void OnAttachTo(Entity* parentEntity, Engine::Transform* parentTransform, const std::any& userData);
  void OnDetachFrom(Entity* parentEntity, const std::any& userData);
  void OnUpdate(float elapseSeconds, float realElapseSeconds);

  static void Bind(Reflect::ClassBuilder<Entity>& b);

 private:
  int id_ = 0;
  std::string assetName_;
  Reflect::Handle<EntityGroup> group_;
  Reflect::Handle<EntityLogic> logic_;
};

}  // namespace Framework
