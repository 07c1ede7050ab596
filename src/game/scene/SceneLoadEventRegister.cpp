/*
 * Turns the framework's load events into callbacks or a running SceneLogic, depending on which
 * record the user data holds. Start subscribes to the three load events and to the engine's
 * active-scene change, and OnDestroy takes back the engine's one. On success the recorded active
 * scene is restored first, then a SceneLoadEvent gets its callback, while a SceneLuaData gets a
 * logic object that is initialised and entered at once.
 */
#include "game/scene/SceneLoadEventRegister.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/GameEntry.h"
#include "framework/event/EventComponent.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneComponent.h"
#include "game/scene/SceneExtension.h"
#include "game/scene/SceneLoadEvent.h"
#include "game/scene/SceneLogic.h"
#include "game/scene/SceneLuaData.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

void SceneLoadEventRegister::Start() {
  auto* events = Framework::GameEntry::GetComponent<Framework::EventComponent>();
  // Returning here also skips the engine subscription, so activeSceneHandler_ stays 0 and
  // OnDestroy has nothing to remove.
  if (events == nullptr) {
    Engine::Debug::LogError("SceneLoadEventRegister: there is no event component to subscribe to.");
    return;
  }
  using Framework::EventHandler;
  events->Subscribe(Framework::LoadSceneSuccessEventArgs::EventId(),
                    EventHandler::Of(this, &SceneLoadEventRegister::OnLoadSceneSuccess));
  events->Subscribe(Framework::LoadSceneUpdateEventArgs::EventId(),
                    EventHandler::Of(this, &SceneLoadEventRegister::OnLoadSceneUpdate));
  events->Subscribe(Framework::LoadSceneFailureEventArgs::EventId(),
                    EventHandler::Of(this, &SceneLoadEventRegister::OnLoadSceneFailure));
  activeSceneHandler_ = Engine::SceneManager::AddActiveSceneChangedHandler(&SceneExtension::activeSceneChanged);
}

void SceneLoadEventRegister::OnDestroy() {
  // The engine outlives this object; the event component drops its handlers itself.
  if (activeSceneHandler_ != 0) Engine::SceneManager::RemoveActiveSceneChangedHandler(activeSceneHandler_);
  activeSceneHandler_ = 0;
}

void SceneLoadEventRegister::OnLoadSceneSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::LoadSceneSuccessEventArgs&>(e);
  Engine::Scene* loaded = Engine::SceneManager::GetSceneByName(Framework::SceneComponent::GetSceneName(args.SceneAssetName));
  // Done before the callbacks, so they already see the recorded scene as active. If no scene is
  // found at that path, the engine's choice stands.
  if (Engine::Scene* active = Engine::SceneManager::GetSceneByPath(SceneExtension::ActiveScenePath))
    Engine::SceneManager::SetActiveScene(active);
  if (SceneLoadEvent* relay = SceneLoadEvent::From(args.UserData); relay != nullptr && relay->Success)
    relay->Success(args.SceneAssetName, args.Duration, relay->userData);
  // A load without a SceneLuaData ends here, after its Success callback if it had one.
  if (SceneLuaData::From(args.UserData) == nullptr || loaded == nullptr || !loaded->isLoaded()) return;
  auto* object = new Engine::GameObject("[SceneLogic]");
  // Must precede OnInit, which hands the script a SceneName read from the scene this object is in.
  Engine::SceneManager::MoveGameObjectToScene(object, loaded);
  auto* logic = object->GetComponent<SceneLogic>();
  if (logic == nullptr) logic = object->AddComponent<SceneLogic>();
  // The script's OnInit may destroy the logic; OnEnter is then skipped.
  Reflect::Handle<SceneLogic> held(logic);
  logic->SceneAssetName = args.SceneAssetName;
  logic->OnInit(args.UserData);
  if (SceneLogic* entering = held.Get()) entering->OnEnter(args.UserData);
}

// A load carrying a SceneLuaData has no SceneLoadEvent, so its progress is not passed on here.
void SceneLoadEventRegister::OnLoadSceneUpdate(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::LoadSceneUpdateEventArgs&>(e);
  if (SceneLoadEvent* relay = SceneLoadEvent::From(args.UserData); relay != nullptr && relay->Update)
    relay->Update(args.SceneAssetName, args.Progress, relay->userData);
}

// The logic object is made only on success, so a failed load leaves nothing to undo.
void SceneLoadEventRegister::OnLoadSceneFailure(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::LoadSceneFailureEventArgs&>(e);
  if (SceneLoadEvent* relay = SceneLoadEvent::From(args.UserData); relay != nullptr && relay->Failure)
    relay->Failure(args.SceneAssetName, args.ErrorMessage, relay->userData);
}

void SceneLoadEventRegister::Bind(Reflect::ClassBuilder<SceneLoadEventRegister>&) {}

}  // namespace Game::Runtime
