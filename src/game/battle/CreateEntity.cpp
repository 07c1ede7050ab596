/*
 * Requests a batch of entity shows and waits until events have accounted for them. OnStart puts
 * the requested ids on a waiting list, Shown moves an id from there to the result list, Failed
 * just drops it, and OnUpdate reports Running until the waiting list is empty. With nothing
 * requested, the first update succeeds. OnEnd clears EntityList, so it has to be filled again
 * before another run.
 */
#include "game/battle/CreateEntity.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/entity/Entity.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"

namespace Game::Runtime {
namespace {

// Removes one occurrence and tells whether there was one, so an id that is listed twice needs two
// events to clear.
bool removeFirst(std::vector<int>& list, int id) {
  auto found = std::find(list.begin(), list.end(), id);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

CreateEntity::CreateEntity()
    : listener_([this](Framework::Entity& e) { Shown(e); },
                [this](const Framework::ShowEntityFailureEventArgs& e) { Failed(e.EntityId); }) {
  Port("EntityList", EntityList);
  Port("returnEntityIDList", returnEntityIDList);
}

void CreateEntity::OnAwake() {
  Engine::GameObject* object = gameObject();
  Engine::Debug::Log("Name: " + (object != nullptr ? object->name() : std::string()));
}

void CreateEntity::OnStart() {
  returnEntityIDList->Value.clear();
  waitShowEntityIDList.clear();
  listener_.Subscribe();
  Framework::EntityComponent* entities = EntityExtension::Component();
  for (const Reflect::Ref<EntityData>& data : EntityList->Value) {
    if (!data) continue;
    auto luaData = Reflect::MakeRef<EntityLuaData>(data->fn, data->UserData);
    // A non-zero id is used as given; for 0 the id returned by ShowEntity is the one awaited.
    if (data->id != 0) {
      entities->ShowEntity(data->id, EntityLogic::StaticType(), data->AssetName, data->GroupName, 0, luaData);
      waitShowEntityIDList.push_back(data->id);
    } else {
      waitShowEntityIDList.push_back(EntityExtension::ShowEntity(entities, data->AssetName, data->GroupName, luaData));
    }
  }
}

void CreateEntity::Shown(Framework::Entity& entity) {
  // An event for an id that is not awaited here changes nothing.
  if (removeFirst(waitShowEntityIDList, entity.Id())) returnEntityIDList->Value.push_back(entity.Id());
}

void CreateEntity::Failed(int id) { removeFirst(waitShowEntityIDList, id); }

Behavior::TaskStatus CreateEntity::OnUpdate() {
  if (!waitShowEntityIDList.empty()) return Behavior::TaskStatus::Running;
  listener_.Unsubscribe();
  return Behavior::TaskStatus::Success;
}

void CreateEntity::OnEnd() {
  EntityList->Value.clear();
  listener_.Unsubscribe();
}

void CreateEntity::OnReset() {
  EntityList->Value.clear();
  returnEntityIDList->Value.clear();
  listener_.Unsubscribe();
}

}  // namespace Game::Runtime
