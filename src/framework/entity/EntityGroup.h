#pragma once
// A group of shown entities and the pool of their parked instances, owned by
// the entity component. Every instance of the group counts against its
// capacity, shown or parked; only parked ones are released. A release drops
// every parked instance unused for longer than the expire time, then, while
// the group holds more instances than its capacity, the parked instance of
// lowest priority (the least recently used among equals). It runs each time
// the auto-release interval has passed (unscaled seconds), when an instance
// is parked while the group is over capacity, and when the capacity shrinks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"

namespace Framework {

class Entity;

class EntityGroup final : public Reflect::Object {
  REFLECT_CLASS(EntityGroup, Reflect::Object)

 public:
  // Called for each instance that leaves the pool, with the asset it came from.
  using ReleaseInstance = std::function<void(Engine::GameObject* instance, Engine::Object* asset)>;

  EntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity, float instanceExpireTime,
              int instancePriority, Engine::GameObject* root, ReleaseInstance release);
  ~EntityGroup() override;

  const std::string& Name() const { return name_; }
  float InstanceAutoReleaseInterval() const { return autoReleaseInterval_; }
  void SetInstanceAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
  int InstanceCapacity() const { return capacity_; }
  // Throws std::invalid_argument for a negative capacity.
  void SetInstanceCapacity(int capacity);
  float InstanceExpireTime() const { return expireTime_; }
  void SetInstanceExpireTime(float seconds) { expireTime_ = seconds; }
  int InstancePriority() const { return priority_; }
  void SetInstancePriority(int priority) { priority_ = priority; }
  // The object the group's instances are children of; null once destroyed.
  Engine::GameObject* Root() const { return root_.Get(); }

  int EntityCount() const { return static_cast<int>(entities_.size()); }
  bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
  bool HasEntity(const std::string& entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
  Entity* GetEntity(int entityId) const;
  Entity* GetEntity(const std::string& entityAssetName) const;
  std::vector<Entity*> GetEntities(const std::string& entityAssetName) const;
  // In the order they were shown.
  std::vector<Entity*> GetAllEntities() const;
  // The same into `results` (emptied first), for callers that keep one list across frames.
  void GetAllEntities(std::vector<Entity*>& results) const;
  int InstanceCount() const;
  int PooledInstanceCount() const;

  // The entity component's side.
  void AddEntity(Entity* entity);
  void RemoveEntity(Entity* entity);
  // Takes a parked instance of the asset out of the pool: its entity, or null.
  Entity* Spawn(const std::string& entityAssetName);
  // A new instance, in use, with the show's priority.
  void Register(Engine::GameObject* instance, Entity* entity, Engine::Object* asset, const std::string& assetName,
                int priority);
  // Parks the entity's instance, or releases it at once when it is unknown.
  void Unspawn(Entity* entity);
  // Releases an instance in use (a show that failed after it was made).
  void ReleaseInstanceOf(Engine::GameObject* instance);
  void Update(float realElapseSeconds);
  void Release();
  void ReleaseAll();

  static void Bind(Reflect::ClassBuilder<EntityGroup>& b);

 private:
  struct Instance {
    Reflect::Handle<Engine::GameObject> object;
    Reflect::Handle<Entity> entity;
    Reflect::Handle<Engine::Object> asset;
    std::string assetName;
    int priority = 0;
    double lastUseTime = 0;
    bool inUse = false;
    bool live = false;  // a free slot otherwise
  };

  void ReleaseAt(std::size_t slot);
  std::size_t LowestParked() const;

  std::string name_;
  float autoReleaseInterval_;
  int capacity_;
  float expireTime_;
  int priority_;
  Reflect::Handle<Engine::GameObject> root_;
  ReleaseInstance release_;
  float autoReleaseTime_ = 0;
  std::vector<Reflect::Handle<Entity>> entities_;
  std::vector<Instance> instances_;
};

}  // namespace Framework
