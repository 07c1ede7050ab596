/*
 * Shows, updates, attaches and hides entities by id. A show request waits in showing_, either for
 * its asset to load or, with a pooled instance, for a later frame's Update; Show then moves it to
 * shown_ and sends the success event, while failures end in Fail. Hiding removes the record from
 * shown_ and gives the instance back to its group's pool. Logic callbacks may change both lists,
 * so indices are looked up again after such calls.
 */
#include "framework/entity/EntityComponent.h"

#include <exception>
#include <stdexcept>

#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "framework/core/GameEntry.h"
#include "framework/entity/DefaultEntityHelper.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/resource/ResourceComponent.h"

namespace Framework {

namespace {

// Without an event component the event is dropped silently.
template <class T>
void FireEvent(Reflect::Object* sender, Reflect::Ref<T> e) {
  if (EventComponent* events = GameEntry::GetComponent<EventComponent>()) events->Fire(sender, std::move(e));
}

}  // namespace

EntityComponent::EntityComponent() = default;

EntityComponent::~EntityComponent() = default;

void EntityComponent::SetEntityHelper(std::unique_ptr<IEntityHelper> helper) {
  if (helper == nullptr) throw std::invalid_argument("Entity helper is null");
  helper_ = std::move(helper);
}

void EntityComponent::Awake() {
  GameFrameworkComponent::Awake();
  // A helper set before Awake is kept. If the named type can not be created, the default helper
  // steps in, so later loads can count on having one.
  if (helper_ == nullptr) helper_ = CreateHelper<IEntityHelper>(m_EntityHelperTypeName, "entity helper");
  if (helper_ == nullptr) helper_ = std::make_unique<DefaultEntityHelper>();
}

// An empty name or a negative capacity throws, while a name already in use returns false. These
// checks come before the root object is made, so a refused call leaves no object in the scene.
bool EntityComponent::AddEntityGroup(const std::string& entityGroupName, float instanceAutoReleaseInterval,
                                     int instanceCapacity, float instanceExpireTime, int instancePriority) {
  if (entityGroupName.empty()) throw std::invalid_argument("Entity group name is empty.");
  if (instanceCapacity < 0)
    throw std::invalid_argument("Entity group '" + entityGroupName + "' capacity must not be negative.");
  if (HasEntityGroup(entityGroupName)) return false;
  auto* root = new Engine::GameObject("Entity Group - " + entityGroupName);
  root->transform()->SetParent(gameObject()->transform(), false);
  // The release callback holds a handle instead of this, and does nothing if it runs once the
  // component is gone.
  Reflect::Handle<EntityComponent> self(this);
  groups_.push_back(std::make_unique<EntityGroup>(
      entityGroupName, instanceAutoReleaseInterval, instanceCapacity, instanceExpireTime, instancePriority, root,
      [self](Engine::GameObject* instance, Engine::Object* asset) {
        if (EntityComponent* entities = self.Get()) entities->ReleaseInstance(instance, asset);
      }));
  return true;
}

EntityGroup* EntityComponent::GetEntityGroup(const std::string& entityGroupName) const {
  for (const auto& group : groups_)
    if (group->Name() == entityGroupName) return group.get();
  return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
  std::vector<EntityGroup*> all;
  for (const auto& group : groups_) all.push_back(group.get());
  return all;
}

// Throws instead of returning null, so callers use the result unchecked.
EntityGroup* EntityComponent::RequireGroup(const std::string& entityGroupName) const {
  EntityGroup* group = GetEntityGroup(entityGroupName);
  if (group == nullptr) throw std::invalid_argument("Entity group '" + entityGroupName + "' does not exist.");
  return group;
}

ResourceComponent* EntityComponent::Resources() const { return GameEntry::GetComponent<ResourceComponent>(); }

// Starts a show and returns before the entity is visible. An id may be used by one request or one
// shown entity at a time. The arguments are checked before Spawn takes an instance from the pool;
// the one throw after it needs pooled to be null, so an exception does not leave an instance
// taken.
void EntityComponent::ShowEntity(int entityId, const Reflect::TypeInfo& entityLogicType,
                                 const std::string& entityAssetName, const std::string& entityGroupName, int priority,
                                 const std::any& userData) {
  if (entityAssetName.empty()) throw std::invalid_argument("Entity asset name is empty.");
  if (!entityLogicType.IsA(EntityLogic::StaticType()) || !entityLogicType.CanCreate())
    throw std::invalid_argument("Entity logic type '" + entityLogicType.FullName() +
                                "' is not an entity logic that can be created.");
  EntityGroup* group = RequireGroup(entityGroupName);
  if (HasEntity(entityId))
    throw std::invalid_argument("Entity id '" + std::to_string(entityId) + "' is already exist.");
  if (IsLoadingEntity(entityId))
    throw std::invalid_argument("Entity '" + std::to_string(entityId) + "' is already being loaded.");
  Entity* pooled = group->Spawn(entityAssetName);
  ResourceComponent* resources = pooled == nullptr ? Resources() : nullptr;
  if (pooled == nullptr && resources == nullptr)
    throw std::logic_error("Entity '" + entityAssetName + "' cannot load: there is no resource component.");
  // The serial tells apart two requests for one id. Say entity 7 is asked for as serial 1, hidden
  // while loading, and asked for again as serial 2: when the first load arrives, serial 1 is not
  // found, its asset is unloaded, and request 2 waits on undisturbed.
  const int serial = ++serial_;
  // A pooled show names its asset through its entity: no copy of the name.
  showing_.push_back(Showing{serial, entityId, &entityLogicType, pooled == nullptr ? entityAssetName : std::string(),
                             group, priority, userData, Engine::Time::unscaledTimeAsDouble(),
                             Engine::Time::frameCount(), pooled});
  // Nothing has to load; Update finishes this request in a later frame. For the other case the
  // record above is in place before LoadAsset, so a callback finds it however soon it comes.
  if (pooled != nullptr) return;
  Reflect::Handle<EntityComponent> self(this);
  // Should this component be gone when the asset arrives, the loader is asked directly to unload
  // it, as nobody else would.
  Reflect::Handle<ResourceComponent> loader(resources);
  resources->LoadAsset(
      entityAssetName,
      [self, loader, serial](const std::string&, Engine::Object* asset, const std::any&) {
        if (EntityComponent* entities = self.Get())
          entities->Loaded(serial, asset);
        else if (ResourceComponent* r = loader.Get())
          r->UnloadAsset(asset);
      },
      [self, serial](const std::string&, const std::string& errorMessage, const std::any&) {
        if (EntityComponent* entities = self.Get()) entities->LoadFailed(serial, errorMessage);
      });
}

// Finishes the waiting pooled shows first, then updates the groups, then the shown entities, so a
// pooled entity shown in this call gets its first OnUpdate in the same frame.
void EntityComponent::Update() {
  const long frame = Engine::Time::frameCount();
  // By index: a show may ask for more, which wait for a later frame.
  for (std::size_t i = 0; i < showing_.size();) {
    Showing& showing = showing_[i];
    // A null handle means the request waits for its asset. A pooled one asked for in frame 10 is
    // skipped while the frame count is 10 and shown at 11.
    if (showing.pooled.IsNull() || showing.requestFrame >= frame) {
      ++i;
      continue;
    }
    // Show removes entry i and the next one moves into its place, so the index stays.
    Show(i, showing.pooled.Get(), false, nullptr);
  }
  const float elapse = Engine::Time::deltaTime();
  const float realElapse = Engine::Time::unscaledDeltaTime();
  // The pools are given unscaled time, so their timing does not follow the game speed.
  for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->Update(realElapse);
  // A snapshot: an update may show or hide entities, which then wait for the next frame.
  updating_.clear();
  for (const Shown& shown : shown_) updating_.push_back(shown.entity);
  // An earlier entity's update may hide or destroy a later one in the snapshot; the handle and
  // IsValidEntity filter those out.
  for (const auto& handle : updating_)
    if (Entity* entity = handle.Get(); entity != nullptr && IsValidEntity(entity)) entity->OnUpdate(elapse, realElapse);
}

// Builds the instance in two stages, the object and then its Entity. Helper exceptions are turned
// into messages, so a failing helper ends in a failure event and does not throw into the loader.
void EntityComponent::Loaded(int serial, Engine::Object* asset) {
  const std::size_t at = FindSerial(serial);
  if (at == showing_.size()) {
    // Hidden while it loaded.
    if (ResourceComponent* resources = Resources()) resources->UnloadAsset(asset);
    return;
  }
  Engine::GameObject* object = nullptr;
  std::string error;
  try {
    object = helper_->InstantiateEntity(asset);
    if (object == nullptr) error = "Entity helper made no instance of '" + showing_[at].assetName + "'.";
  } catch (const std::exception& e) {
    error = e.what();
  }
  EntityGroup* group = showing_[at].group.Get();
  // The group does not know the object yet, so both the object and the asset must be released here
  // by hand.
  if (object == nullptr || group == nullptr) {
    if (object != nullptr) helper_->ReleaseEntity(object);
    if (ResourceComponent* resources = Resources()) resources->UnloadAsset(asset);
    // The record leaves the list before Fail sends the event, so a handler that asks for the same
    // id again is not refused as already loading.
    const Showing failed = std::move(showing_[at]);
    showing_.erase(showing_.begin() + static_cast<std::ptrdiff_t>(at));
    Fail(failed, group == nullptr ? "Entity group is gone." : error);
    return;
  }
  Entity* entity = nullptr;
  try {
    entity = helper_->CreateEntity(object, group, showing_[at].userData);
    if (entity == nullptr) error = "Entity helper made no entity of '" + showing_[at].assetName + "'.";
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Registered even when no entity was made: the cleanup below can then go through the group, in
  // place of the manual release above.
  group->Register(object, entity, asset, showing_[at].assetName, showing_[at].priority);
  if (entity == nullptr) {
    group->ReleaseInstanceOf(object);
    const Showing failed = std::move(showing_[at]);
    showing_.erase(showing_.begin() + static_cast<std::ptrdiff_t>(at));
    Fail(failed, error);
    return;
  }
  Show(at, entity, true, object);
}

void EntityComponent::LoadFailed(int serial, const std::string& errorMessage) {
  const std::size_t at = FindSerial(serial);
  // The request was hidden while it loaded. No asset came, so there is nothing to unload and no
  // failure to report.
  if (at == showing_.size()) return;
  const Showing failed = std::move(showing_[at]);
  showing_.erase(showing_.begin() + static_cast<std::ptrdiff_t>(at));
  Fail(failed, errorMessage);
}

// The last step of a show, shared by new and pooled instances. The caller passes newInstance for a
// freshly made object and null for a pooled one.
void EntityComponent::Show(std::size_t at, Entity* entity, bool isNewInstance, Engine::GameObject* newInstance) {
  // Moved out of the list first: the callbacks below may add or remove requests, which would
  // invalidate a reference into the vector, and the id no longer counts as loading.
  Showing showing = std::move(showing_[at]);
  showing_.erase(showing_.begin() + static_cast<std::ptrdiff_t>(at));
  EntityGroup* group = showing.group.Get();
  // A pooled request stored no asset name, so it is read from the entity, which still has it from
  // its earlier show.
  const std::string& assetName = isNewInstance ? showing.assetName : entity->EntityAssetName();
  try {
    if (group == nullptr) throw std::runtime_error("Entity group of '" + assetName + "' is gone.");
    entity->OnInit(showing.entityId, assetName, group, isNewInstance, *showing.logicType, showing.userData);
    // Listed after OnInit and before OnShow: the logic can find its own entity by id in OnShow,
    // but not yet in OnInit.
    shown_.push_back(Shown{showing.entityId, entity, 0, false});
    group->AddEntity(entity);
    entity->OnShow(showing.userData);
  } catch (const std::exception& e) {
    // If OnInit threw, the record was not added and the search gives the list's size, hence the
    // check before erasing.
    const std::size_t shown = FindShown(showing.entityId);
    if (shown < shown_.size()) shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(shown));
    if (group != nullptr) group->RemoveEntity(entity);
    Engine::Debug::LogError("Show entity '" + assetName + "' failure: " + e.what());
    // Fills in the name for a pooled request, since Fail takes it from the record for the warning
    // and the event.
    showing.assetName = assetName;
    showing.pooled = nullptr;
    // The instance is not trusted again: it leaves the pool.
    if (group != nullptr) group->ReleaseInstanceOf(newInstance != nullptr ? newInstance : entity->gameObject());
    Fail(showing, e.what());
    return;
  }
  // Real seconds from the request to here, so a pooled show counts its wait for a later frame.
  // Subtracting as doubles before narrowing keeps short times exact even after a long run.
  const auto duration = static_cast<float>(Engine::Time::unscaledTimeAsDouble() - showing.requestTime);
  auto e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
  e->Fill(entity, duration, showing.userData);
  FireEvent(this, std::move(e));
}

// Callers pass a record already taken out of showing_. The group may have gone since the request;
// the event then carries an empty group name.
void EntityComponent::Fail(const Showing& showing, const std::string& errorMessage) {
  EntityGroup* group = showing.group.Get();
  Engine::Debug::LogWarning("Show entity failure, asset name '" + showing.assetName + "', error message '" +
                            errorMessage + "'.");
  auto e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
  e->Fill(showing.entityId, showing.logicType->FullName(), showing.assetName,
          group != nullptr ? group->Name() : std::string(), errorMessage, showing.userData);
  FireEvent(this, std::move(e));
}

// Called back by the groups for an instance they give up. The instance goes before the asset it
// was made from, and a null for either skips that part.
void EntityComponent::ReleaseInstance(Engine::GameObject* instance, Engine::Object* asset) {
  if (instance != nullptr && helper_ != nullptr) helper_->ReleaseEntity(instance);
  if (asset != nullptr)
    if (ResourceComponent* resources = Resources()) resources->UnloadAsset(asset);
}

// A request still waiting is simply cancelled: the logic gets no OnHide and no hide event is sent.
// For an entity already shown the full hide runs, and an id that is neither throws.
void EntityComponent::HideEntity(int entityId, const std::any& userData) {
  const std::size_t at = FindShowing(entityId);
  if (at < showing_.size()) {
    // A pooled instance goes back; an asset still loading is unloaded when it arrives.
    Showing& showing = showing_[at];
    if (Entity* pooled = showing.pooled.Get())
      if (EntityGroup* group = showing.group.Get()) group->Unspawn(pooled);
    showing_.erase(showing_.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  RequireShown(entityId, "hide");
  InternalHide(entityId, userData);
}

void EntityComponent::HideEntity(Entity* entity, const std::any& userData) {
  if (entity == nullptr) throw std::invalid_argument("Entity is null.");
  HideEntity(entity->Id(), userData);
}

// The id must have a record in shown_, because the index found below is used unchecked. Attached
// children are hidden first: with 3 attached to 2 and 2 to 1, hiding 1 runs OnHide for 3, then 2,
// then 1.
void EntityComponent::InternalHide(int entityId, const std::any& userData) {
  for (std::size_t child = 0; child < shown_.size();) {
    if (shown_[child].attached && shown_[child].parentId == entityId) {
      InternalHide(shown_[child].id, userData);
      // The nested hide removed at least one record and its callbacks may have moved others, so
      // the search starts over.
      child = 0;
      continue;
    }
    ++child;
  }
  std::size_t at = FindShown(entityId);
  if (shown_[at].attached) {
    // Done while the entity is still listed, so parent and child both get their detach calls.
    // These may change the list, so the index is looked up again.
    InternalDetach(at, userData);
    at = FindShown(entityId);
  }
  Entity* entity = shown_[at].entity.Get();
  // Off the list before OnHide, so the logic and the event's handlers already see the id as not
  // shown. If the object was destroyed from outside, dropping the record is all that remains to
  // do.
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(at));
  if (entity == nullptr) return;
  EntityGroup* group = entity->GetEntityGroup();
  if (group != nullptr) group->RemoveEntity(entity);
  // The instance is parked whatever its logic does on hide.
  try {
    entity->OnHide(false, userData);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  auto e = ReferencePool::Acquire<HideEntityCompleteEventArgs>();
  e->Fill(entityId, entity->EntityAssetName(), group, userData);
  FireEvent(this, std::move(e));
  // Comes last so that the pool can not hand the instance to a new show while OnHide or the event
  // still works with it.
  if (group != nullptr) group->Unspawn(entity);
}

// Takes the last record anew in each round, since hiding one entity may remove its children's
// records too.
void EntityComponent::HideAllLoadedEntities(const std::any& userData) {
  while (!shown_.empty()) InternalHide(shown_.back().id, userData);
}

void EntityComponent::HideAllLoadingEntities() {
  while (!showing_.empty()) HideEntity(showing_.back().entityId, {});
}

Entity* EntityComponent::GetEntity(int entityId) const {
  const std::size_t at = FindShown(entityId);
  return at < shown_.size() ? shown_[at].entity.Get() : nullptr;
}

// Several entities may share an asset; the one earliest in the list wins.
Entity* EntityComponent::GetEntity(const std::string& entityAssetName) const {
  for (const Shown& shown : shown_)
    if (Entity* entity = shown.entity.Get(); entity != nullptr && entity->EntityAssetName() == entityAssetName)
      return entity;
  return nullptr;
}

std::vector<Entity*> EntityComponent::GetEntities(const std::string& entityAssetName) const {
  std::vector<Entity*> found;
  for (const Shown& shown : shown_)
    if (Entity* entity = shown.entity.Get(); entity != nullptr && entity->EntityAssetName() == entityAssetName)
      found.push_back(entity);
  return found;
}

std::vector<Entity*> EntityComponent::GetAllLoadedEntities() const {
  std::vector<Entity*> all;
  for (const Shown& shown : shown_)
    if (Entity* entity = shown.entity.Get()) all.push_back(entity);
  return all;
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
  std::vector<int> ids;
  for (const Showing& showing : showing_) ids.push_back(showing.entityId);
  return ids;
}

// The id alone is not enough, because a hidden entity keeps its old one. If entity 7 was hidden
// and id 7 now belongs to another instance, the pointer comparison rejects the old one.
bool EntityComponent::IsValidEntity(Entity* entity) const {
  if (entity == nullptr) return false;
  const std::size_t at = FindShown(entity->Id());
  return at < shown_.size() && shown_[at].entity.Get() == entity;
}

// An empty path means the parent entity's own transform. A path that is not found gives a warning
// and falls back to that same transform, so the attach still happens.
void EntityComponent::AttachEntity(int childEntityId, int parentEntityId, const std::string& parentTransformPath,
                                   const std::any& userData) {
  const std::size_t parent = RequireShown(parentEntityId, "attach to");
  Engine::Transform* parentTransform = shown_[parent].entity.Get()->transform();
  if (!parentTransformPath.empty()) {
    if (Engine::Transform* found = parentTransform->Find(parentTransformPath))
      parentTransform = found;
    else
      Engine::Debug::LogWarning("Can not find transform path '" + parentTransformPath + "' from parent entity '" +
                                std::to_string(parentEntityId) + "'.");
  }
  AttachEntity(childEntityId, parentEntityId, parentTransform, userData);
}

// Both ids are checked before anything changes. A child that already has a parent is detached from
// it first, even if it is the same parent.
void EntityComponent::AttachEntity(int childEntityId, int parentEntityId, Engine::Transform* parentTransform,
                                   const std::any& userData) {
  if (childEntityId == parentEntityId)
    throw std::invalid_argument("Can not attach entity '" + std::to_string(childEntityId) + "' to itself.");
  std::size_t child = RequireShown(childEntityId, "attach");
  RequireShown(parentEntityId, "attach to");
  if (parentTransform == nullptr) parentTransform = GetEntity(parentEntityId)->transform();
  if (shown_[child].attached) {
    InternalDetach(child, userData);
    child = FindShown(childEntityId);
  }
  // The parent's index is looked up here and not kept from the check, as the detach callbacks may
  // have shifted the list.
  InternalAttach(child, FindShown(parentEntityId), parentTransform, userData);
}

// Records the link and tells both logics, the child's first. It does not move the child's
// transform itself; parentTransform is just passed on.
void EntityComponent::InternalAttach(std::size_t child, std::size_t parent, Engine::Transform* parentTransform,
                                     const std::any& userData) {
  shown_[child].parentId = shown_[parent].id;
  shown_[child].attached = true;
  // Both pointers are read before the first callback, after which the two indices may no longer
  // fit.
  Entity* childEntity = shown_[child].entity.Get();
  Entity* parentEntity = shown_[parent].entity.Get();
  childEntity->OnAttachTo(parentEntity, parentTransform, userData);
  parentEntity->OnAttached(childEntity, parentTransform, userData);
}

// An entity without a parent is left alone without an error, but an id that is not shown throws.
void EntityComponent::DetachEntity(int childEntityId, const std::any& userData) {
  const std::size_t child = RequireShown(childEntityId, "detach");
  if (shown_[child].attached) InternalDetach(child, userData);
}

void EntityComponent::InternalDetach(std::size_t child, const std::any& userData) {
  // Cleared before the callbacks, so they already see the child as free. parentId keeps its old
  // value and still serves to find the parent below.
  shown_[child].attached = false;
  Entity* childEntity = shown_[child].entity.Get();
  Entity* parentEntity = GetEntity(shown_[child].parentId);
  // If either object is gone, the link is dropped without telling the other side.
  if (childEntity == nullptr || parentEntity == nullptr) return;
  childEntity->OnDetachFrom(parentEntity, userData);
  parentEntity->OnDetached(childEntity, userData);
}

// Frees the direct children; entities attached to those children keep their links.
void EntityComponent::DetachChildEntities(int parentEntityId, const std::any& userData) {
  RequireShown(parentEntityId, "detach children of");
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].attached && shown_[i].parentId == parentEntityId) InternalDetach(i, userData);
}

// Null means that the child has no parent or that the parent is gone, while a child that is not
// shown throws.
Entity* EntityComponent::GetParentEntity(int childEntityId) const {
  const std::size_t child = RequireShown(childEntityId, "get the parent of");
  return shown_[child].attached ? GetEntity(shown_[child].parentId) : nullptr;
}

std::vector<Entity*> EntityComponent::GetChildEntities(int parentEntityId) const {
  RequireShown(parentEntityId, "get the children of");
  std::vector<Entity*> children;
  for (const Shown& shown : shown_)
    if (shown.attached && shown.parentId == parentEntityId)
      if (Entity* entity = shown.entity.Get()) children.push_back(entity);
  return children;
}

// Also refuses a record whose object has been destroyed, so callers may dereference the entity at
// the returned index. The word passed in completes the message, as in: Can not attach entity '5':
// it is not shown.
std::size_t EntityComponent::RequireShown(int entityId, const char* what) const {
  const std::size_t at = FindShown(entityId);
  if (at == shown_.size() || shown_[at].entity.IsNull())
    throw std::invalid_argument(std::string("Can not ") + what + " entity '" + std::to_string(entityId) +
                                "': it is not shown.");
  return at;
}

// The list's size stands for not found, here and in the two searches below, so callers compare
// before they index.
std::size_t EntityComponent::FindShown(int entityId) const {
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].id == entityId) return i;
  return shown_.size();
}

std::size_t EntityComponent::FindShowing(int entityId) const {
  for (std::size_t i = 0; i < showing_.size(); ++i)
    if (showing_[i].entityId == entityId) return i;
  return showing_.size();
}

std::size_t EntityComponent::FindSerial(int serial) const {
  for (std::size_t i = 0; i < showing_.size(); ++i)
    if (showing_[i].serial == serial) return i;
  return showing_.size();
}

// Clearing the requests first means that a load arriving later matches no serial. Entities still
// shown get no OnHide or hide event from here; their groups are told to release everything.
void EntityComponent::OnDestroy() {
  showing_.clear();
  shown_.clear();
  for (auto& group : groups_) group->ReleaseAll();
  groups_.clear();
  GameFrameworkComponent::OnDestroy();
}

void EntityComponent::Bind(Reflect::ClassBuilder<EntityComponent>& b) {
  using Self = EntityComponent;
  // The casts pick one of several overloads by its signature. AttachEntity is bound in the version
  // that takes a transform path, and userData defaults to null throughout.
  b.Field("m_EntityHelperTypeName", &Self::m_EntityHelperTypeName)
      .Property("EntityCount", &Self::EntityCount)
      .Property("EntityGroupCount", &Self::EntityGroupCount)
      .Method("AddEntityGroup", &Self::AddEntityGroup,
              {"entityGroupName", "instanceAutoReleaseInterval", "instanceCapacity", "instanceExpireTime",
               {"instancePriority", 0}})
      .Method("HasEntityGroup", &Self::HasEntityGroup, {"entityGroupName"})
      .Method("GetEntityGroup", &Self::GetEntityGroup, {"entityGroupName"})
      .Method("GetAllEntityGroups", &Self::GetAllEntityGroups)
      .Method("HideEntity", static_cast<void (Self::*)(int, const std::any&)>(&Self::HideEntity),
              {"entityId", {"userData", nullptr}})
      .Method("HideEntity", static_cast<void (Self::*)(Entity*, const std::any&)>(&Self::HideEntity),
              {"entity", {"userData", nullptr}})
      .Method("HideAllLoadedEntities", &Self::HideAllLoadedEntities, {{"userData", nullptr}})
      .Method("HideAllLoadingEntities", &Self::HideAllLoadingEntities)
      .Method("HasEntity", static_cast<bool (Self::*)(int) const>(&Self::HasEntity), {"entityId"})
      .Method("HasEntity", static_cast<bool (Self::*)(const std::string&) const>(&Self::HasEntity),
              {"entityAssetName"})
      .Method("GetEntity", static_cast<Entity* (Self::*)(int) const>(&Self::GetEntity), {"entityId"})
      .Method("GetEntity", static_cast<Entity* (Self::*)(const std::string&) const>(&Self::GetEntity),
              {"entityAssetName"})
      .Method("GetEntities", &Self::GetEntities, {"entityAssetName"})
      .Method("GetAllLoadedEntities", &Self::GetAllLoadedEntities)
      .Method("IsLoadingEntity", &Self::IsLoadingEntity, {"entityId"})
      .Method("GetAllLoadingEntityIds", &Self::GetAllLoadingEntityIds)
      .Method("IsValidEntity", &Self::IsValidEntity, {"entity"})
      .Method("AttachEntity",
              static_cast<void (Self::*)(int, int, const std::string&, const std::any&)>(&Self::AttachEntity),
              {"childEntityId", "parentEntityId", {"parentTransformPath", ""}, {"userData", nullptr}})
      .Method("DetachEntity", &Self::DetachEntity, {"childEntityId", {"userData", nullptr}})
      .Method("DetachChildEntities", &Self::DetachChildEntities, {"parentEntityId", {"userData", nullptr}})
      .Method("GetParentEntity", &Self::GetParentEntity, {"childEntityId"})
      .Method("GetChildEntities", &Self::GetChildEntities, {"parentEntityId"});
}

}  // namespace Framework
