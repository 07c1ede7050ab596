/*
 * Keeps two lists: entities_, the handles of the entities now shown, and instances_, slots for the
 * objects made for them, parked ones included. A new object enters through Register, goes back
 * with Unspawn and is taken out again by Spawn; AddEntity and RemoveEntity change only the shown
 * list, so the caller has to pair them with the pool calls. Slots leave the pool through
 * ReleaseAt, which hands object and asset to the release_ callback. A released slot stays in the
 * vector, marked not live, until Register fills it or ReleaseAll clears the vector.
 */
#include "framework/entity/EntityGroup.h"

#include <stdexcept>
#include <utility>

#include "engine/frame/Time.h"
#include "framework/entity/Entity.h"

namespace Framework {

EntityGroup::EntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity,
                         float instanceExpireTime, int instancePriority, Engine::GameObject* root,
                         ReleaseInstance release)
    : name_(std::move(name)),
      autoReleaseInterval_(instanceAutoReleaseInterval),
      capacity_(instanceCapacity),
      expireTime_(instanceExpireTime),
      priority_(instancePriority),
      root_(root),
      release_(std::move(release)) {
  // Zero is allowed. The message reads name_ because the name parameter has been moved from by
  // now.
  if (instanceCapacity < 0) throw std::invalid_argument("Entity group '" + name_ + "' capacity must not be negative.");
}

// Does not run the release callback, so instances still held must be given up with ReleaseAll
// beforehand.
EntityGroup::~EntityGroup() = default;

// Compares with the old capacity before overwriting it, since only a smaller one can put the group
// over its limit. The group can stay over the new capacity while too many instances are in use.
void EntityGroup::SetInstanceCapacity(int capacity) {
  if (capacity < 0) throw std::invalid_argument("Entity group '" + name_ + "' capacity must not be negative.");
  const bool shrinks = capacity < capacity_;
  capacity_ = capacity;
  if (shrinks) Release();
}

Entity* EntityGroup::GetEntity(int entityId) const {
  for (const auto& handle : entities_)
    if (Entity* entity = handle.Get(); entity != nullptr && entity->Id() == entityId) return entity;
  return nullptr;
}

// Several shown entities may share an asset; the one shown first is returned. Handles whose entity
// has been destroyed are skipped.
Entity* EntityGroup::GetEntity(const std::string& entityAssetName) const {
  for (const auto& handle : entities_)
    if (Entity* entity = handle.Get(); entity != nullptr && entity->EntityAssetName() == entityAssetName)
      return entity;
  return nullptr;
}

std::vector<Entity*> EntityGroup::GetEntities(const std::string& entityAssetName) const {
  std::vector<Entity*> found;
  for (const auto& handle : entities_)
    if (Entity* entity = handle.Get(); entity != nullptr && entity->EntityAssetName() == entityAssetName)
      found.push_back(entity);
  return found;
}

std::vector<Entity*> EntityGroup::GetAllEntities() const {
  std::vector<Entity*> all;
  GetAllEntities(all);
  return all;
}

void EntityGroup::GetAllEntities(std::vector<Entity*>& results) const {
  results.clear();
  for (const auto& handle : entities_)
    if (Entity* entity = handle.Get()) results.push_back(entity);
}

int EntityGroup::InstanceCount() const {
  int count = 0;
  // The vector's size would be too high, as released slots stay in it.
  for (const Instance& instance : instances_)
    if (instance.live) ++count;
  return count;
}

int EntityGroup::PooledInstanceCount() const {
  int count = 0;
  for (const Instance& instance : instances_)
    if (instance.live && !instance.inUse) ++count;
  return count;
}

void EntityGroup::AddEntity(Entity* entity) { entities_.emplace_back(entity); }

// Erasing keeps the order of the rest, which the lookups and GetAllEntities depend on. The
// instance stays in use until Unspawn.
void EntityGroup::RemoveEntity(Entity* entity) {
  for (auto it = entities_.begin(); it != entities_.end(); ++it)
    if (it->Get() == entity) {
      entities_.erase(it);
      return;
    }
}

Entity* EntityGroup::Spawn(const std::string& entityAssetName) {
  for (Instance& instance : instances_) {
    if (!instance.live || instance.inUse || instance.assetName != entityAssetName) continue;
    Entity* entity = instance.entity.Get();
    // An instance whose entity or object was destroyed while parked cannot be shown again. It is
    // passed over here but still counts as live until a release takes it.
    if (entity == nullptr || instance.object.IsNull()) continue;
    instance.inUse = true;
    instance.lastUseTime = Engine::Time::unscaledTimeAsDouble();
    return entity;
  }
  return nullptr;
}

void EntityGroup::Register(Engine::GameObject* object, Entity* entity, Engine::Object* asset,
                           const std::string& assetName, int priority) {
  // Takes the first free slot and grows the vector only when there is none. Every field is then
  // overwritten, so nothing of an earlier instance remains.
  std::size_t slot = 0;
  while (slot < instances_.size() && instances_[slot].live) ++slot;
  if (slot == instances_.size()) instances_.emplace_back();
  Instance& instance = instances_[slot];
  instance.object = object;
  instance.entity = entity;
  instance.asset = asset;
  instance.assetName = assetName;
  instance.priority = priority;
  instance.lastUseTime = Engine::Time::unscaledTimeAsDouble();
  instance.inUse = true;
  instance.live = true;
}

void EntityGroup::Unspawn(Entity* entity) {
  for (Instance& instance : instances_) {
    if (!instance.live || instance.entity.Get() != entity) continue;
    instance.inUse = false;
    instance.lastUseTime = Engine::Time::unscaledTimeAsDouble();
    // The instance is already marked parked, so it is a candidate itself: with capacity 0 it is
    // released right here. Otherwise a parked one of lower priority goes before it.
    if (InstanceCount() > capacity_) Release();
    return;
  }
  // No slot holds this entity, so its asset is not known and null is passed for it.
  if (release_ && entity != nullptr) release_(entity->gameObject(), nullptr);
}

void EntityGroup::ReleaseInstanceOf(Engine::GameObject* object) {
  for (std::size_t i = 0; i < instances_.size(); ++i)
    if (instances_[i].live && instances_[i].object.Get() == object) {
      ReleaseAt(i);
      return;
    }
}

void EntityGroup::Update(float realElapseSeconds) {
  autoReleaseTime_ += realElapseSeconds;
  if (autoReleaseTime_ < autoReleaseInterval_) return;
  // Restarts from zero and drops the overshoot. With an interval of 60 and steps of 25 the sum
  // reaches 75 on the third call, releases, and counts from 0 again.
  autoReleaseTime_ = 0;
  Release();
}

// Expiry runs first, so the capacity pass counts only what is left. With capacity 2, four live
// instances and one of them parked and not expired, over is 2: the first round releases the parked
// one, the second finds none and returns, leaving three.
void EntityGroup::Release() {
  const double now = Engine::Time::unscaledTimeAsDouble();
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    const Instance& instance = instances_[i];
    if (instance.live && !instance.inUse && instance.lastUseTime + expireTime_ < now) ReleaseAt(i);
  }
  for (int over = InstanceCount() - capacity_; over > 0; --over) {
    const std::size_t slot = LowestParked();
    if (slot == instances_.size()) return;
    ReleaseAt(slot);
  }
}

// Returns the slot count when nothing is parked, which callers must check before using the result
// as an index. For parked slots with priority and last use (5, 10), (1, 30), (1, 20) it moves from
// slot 0 to 1 on priority, then to 2 on the older use.
std::size_t EntityGroup::LowestParked() const {
  std::size_t lowest = instances_.size();
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    const Instance& instance = instances_[i];
    if (!instance.live || instance.inUse) continue;
    if (lowest == instances_.size()) {
      lowest = i;
      continue;
    }
    const Instance& best = instances_[lowest];
    if (instance.priority < best.priority ||
        (instance.priority == best.priority && instance.lastUseTime < best.lastUseTime))
      lowest = i;
  }
  return lowest;
}

void EntityGroup::ReleaseAt(std::size_t slot) {
  Instance& instance = instances_[slot];
  Engine::GameObject* object = instance.object.Get();
  Engine::Object* asset = instance.asset.Get();
  // The slot is emptied before the callback runs, so a call back into the group no longer finds
  // this instance. The pointers are copied out first because the reset clears the handles.
  instance = Instance{};
  if (release_) release_(object, asset);
}

// Gives up instances in use as well as parked ones, whatever their age or priority.
void EntityGroup::ReleaseAll() {
  entities_.clear();
  for (std::size_t i = 0; i < instances_.size(); ++i)
    if (instances_[i].live) ReleaseAt(i);
  instances_.clear();
}

void EntityGroup::Bind(Reflect::ClassBuilder<EntityGroup>& b) {
  using Self = EntityGroup;
  // The casts pick one overload by its signature. The calls that change the shown list or the pool
  // are not bound.
  b.Property("Name", &Self::Name)
      .Property("InstanceAutoReleaseInterval", &Self::InstanceAutoReleaseInterval,
                &Self::SetInstanceAutoReleaseInterval)
      .Property("InstanceCapacity", &Self::InstanceCapacity, &Self::SetInstanceCapacity)
      .Property("InstanceExpireTime", &Self::InstanceExpireTime, &Self::SetInstanceExpireTime)
      .Property("InstancePriority", &Self::InstancePriority, &Self::SetInstancePriority)
      .Property("EntityCount", &Self::EntityCount)
      .Property("PooledInstanceCount", &Self::PooledInstanceCount)
      .Method("HasEntity", static_cast<bool (Self::*)(int) const>(&Self::HasEntity), {"entityId"})
      .Method("HasEntity", static_cast<bool (Self::*)(const std::string&) const>(&Self::HasEntity),
              {"entityAssetName"})
      .Method("GetEntity", static_cast<Entity* (Self::*)(int) const>(&Self::GetEntity), {"entityId"})
      .Method("GetEntity", static_cast<Entity* (Self::*)(const std::string&) const>(&Self::GetEntity),
              {"entityAssetName"})
      .Method("GetEntities", &Self::GetEntities, {"entityAssetName"})
      .Method("GetAllEntities", static_cast<std::vector<Entity*> (Self::*)() const>(&Self::GetAllEntities));
}

}  // namespace Framework
