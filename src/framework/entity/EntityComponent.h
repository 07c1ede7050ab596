#pragma once
// Entities in groups. ShowEntity takes the caller's entity id and shows the
// entity in a later frame, never inside the call: a parked instance of the
// same asset in the group is taken from the group's pool, or the asset is
// loaded through the resource component and instantiated by the entity
// helper. The instance's entity is initialised with the logic type asked for
// (see Entity), added to its group, shown, and ShowEntitySuccess fired; an
// asset that does not load, or an instance that makes no entity or whose
// init or show fails, fires ShowEntityFailure instead. HideEntity hides the
// entity's attached children first, detaches it from its parent, hides it,
// fires HideEntityComplete and parks the instance in its group's pool (see
// EntityGroup for when the pool releases instances); hiding an entity still
// loading cancels its show. Events go through the event component's queued
// Fire. Shown entities get their update from the component's Update.
//
// ShowEntity is not bound for scripts, a logic type being no script value:
// layers above add the script-facing shows. Scene field: "m_EntityHelperTypeName" ("Framework.DefaultEntityHelper").
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/IEntityHelper.h"
#include "reflect/Handle.h"
#include "reflect/TypeInfo.h"

namespace Framework {

class ResourceComponent;

class EntityComponent : public GameFrameworkComponent {
  REFLECT_CLASS(EntityComponent, GameFrameworkComponent)

 public:
  EntityComponent();
  ~EntityComponent() override;

  IEntityHelper* EntityHelper() const { return helper_.get(); }
  void SetEntityHelper(std::unique_ptr<IEntityHelper> helper);

  // False when the group exists already; an empty name or a negative
  // capacity is refused (std::invalid_argument).
  bool AddEntityGroup(const std::string& entityGroupName, float instanceAutoReleaseInterval, int instanceCapacity,
                      float instanceExpireTime, int instancePriority);
  bool HasEntityGroup(const std::string& entityGroupName) const { return GetEntityGroup(entityGroupName) != nullptr; }
  EntityGroup* GetEntityGroup(const std::string& entityGroupName) const;
  std::vector<EntityGroup*> GetAllEntityGroups() const;
  int EntityGroupCount() const { return static_cast<int>(groups_.size()); }

  // An id shown or loading already, an unknown group, an empty asset name or a
  // logic type that is no EntityLogic is refused (std::invalid_argument).
  // `priority` is the instance's priority in its group's pool.
  void ShowEntity(int entityId, const Reflect::TypeInfo& entityLogicType, const std::string& entityAssetName,
                  const std::string& entityGroupName, int priority, const std::any& userData);
  // An id neither shown nor loading is refused (std::invalid_argument).
  void HideEntity(int entityId, const std::any& userData);
  void HideEntity(Entity* entity, const std::any& userData);
  void HideAllLoadedEntities(const std::any& userData);
  void HideAllLoadingEntities();

  int EntityCount() const { return static_cast<int>(shown_.size()); }
  bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
  bool HasEntity(const std::string& entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
  Entity* GetEntity(int entityId) const;
  Entity* GetEntity(const std::string& entityAssetName) const;
  std::vector<Entity*> GetEntities(const std::string& entityAssetName) const;
  std::vector<Entity*> GetAllLoadedEntities() const;
  bool IsLoadingEntity(int entityId) const { return FindShowing(entityId) < showing_.size(); }
  std::vector<int> GetAllLoadingEntityIds() const;
  bool IsValidEntity(Entity* entity) const;

  // Attaches a shown child to a shown parent, under the parent's transform at
  // `parentTransformPath` (the parent's own transform when the path is empty;
  // a path that names nothing is logged and the parent's own transform used).
  // A child attached elsewhere is detached first. A child or parent not shown,
  // or an entity attached to itself, is refused (std::invalid_argument).
  void AttachEntity(int childEntityId, int parentEntityId, const std::string& parentTransformPath,
                    const std::any& userData);
  void AttachEntity(int childEntityId, int parentEntityId, Engine::Transform* parentTransform,
                    const std::any& userData);
  // Nothing for a child attached to nothing; an entity not shown is refused.
  void DetachEntity(int childEntityId, const std::any& userData);
  void DetachChildEntities(int parentEntityId, const std::any& userData);
  Entity* GetParentEntity(int childEntityId) const;
  std::vector<Entity*> GetChildEntities(int parentEntityId) const;

  static void Bind(Reflect::ClassBuilder<EntityComponent>& b);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A shown entity and the entity it is attached to.
  struct Shown {
    int id;
    Reflect::Handle<Entity> entity;
    int parentId;
    bool attached;
  };
  struct Showing {
    int serial;
    int entityId;
    const Reflect::TypeInfo* logicType;
    std::string assetName;
    Reflect::Handle<EntityGroup> group;
    int priority;
    std::any userData;
    double requestTime;
    long requestFrame;
    Reflect::Handle<Entity> pooled;  // null while the asset loads
  };

  EntityGroup* RequireGroup(const std::string& entityGroupName) const;
  ResourceComponent* Resources() const;
  void Loaded(int serial, Engine::Object* asset);
  void LoadFailed(int serial, const std::string& errorMessage);
  // Shows the entity for showing_[at], which it removes.
  void Show(std::size_t at, Entity* entity, bool isNewInstance, Engine::GameObject* newInstance);
  void Fail(const Showing& showing, const std::string& errorMessage);
  void ReleaseInstance(Engine::GameObject* instance, Engine::Object* asset);
  void InternalHide(int entityId, const std::any& userData);
  void InternalAttach(std::size_t child, std::size_t parent, Engine::Transform* parentTransform,
                      const std::any& userData);
  void InternalDetach(std::size_t child, const std::any& userData);
  std::size_t RequireShown(int entityId, const char* what) const;
  std::size_t FindShown(int entityId) const;
  std::size_t FindShowing(int entityId) const;
  std::size_t FindSerial(int serial) const;

  std::string m_EntityHelperTypeName = "Framework.DefaultEntityHelper";

  std::unique_ptr<IEntityHelper> helper_;
  std::vector<std::unique_ptr<EntityGroup>> groups_;
  std::vector<Shown> shown_;
  std::vector<Showing> showing_;
  std::vector<Reflect::Handle<Entity>> updating_;  // kept between frames: no allocation per frame
  int serial_ = 0;
};

}  // namespace Framework
