/*
 * Switches, unloads and restarts scenes on behalf of scripts, and tells the SceneLogic components
 * on a scene's root objects about it. ActiveScenePath is the shared state: SetActiveScene leads,
 * directly or through the engine's active-scene event, to activeSceneChanged, which records the
 * new path, and SafeUnloadScene puts the start scene back. Script callbacks may destroy objects,
 * so logics are reached through handles that are checked before use.
 */
#include "game/scene/SceneExtension.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/scene/SceneComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/scene/SceneLogic.h"
#include "game/scene/SceneLuaData.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Handle.h"

namespace Game::Runtime {
namespace {

constexpr const char* kLogicObjectName = "[SceneLogic]";
constexpr const char* kRootObjectName = "root";
constexpr int kRestartEnterDelayMs = 100;

// The engine and the Scene component must both count the scene as loaded. A null scene or an
// absent Scene component gives false.
bool isLoaded(const Engine::Scene* scene) {
  auto* scenes = static_cast<Framework::SceneComponent*>(ClientApp::Component(ClientApp::Slot::Scene));
  return scene != nullptr && scene->isLoaded() && scenes != nullptr && scenes->SceneIsLoaded(scene->path());
}

// Handles first: a logic's script may change the scene's roots while it is called.
std::vector<Reflect::Handle<SceneLogic>> rootLogics(const Engine::Scene* scene) {
  std::vector<Reflect::Handle<SceneLogic>> logics;
  for (Engine::GameObject* root : scene->GetRootGameObjects())
    if (SceneLogic* logic = root->GetComponent<SceneLogic>()) logics.emplace_back(logic);
  return logics;
}

// Switches only roots named "root"; the "[SceneLogic]" object keeps its own state.
void activateRoots(const Engine::Scene* scene, bool active) {
  for (Engine::GameObject* root : scene->GetRootGameObjects())
    if (root->name() == kRootObjectName) root->SetActive(active);
}

// Wraps the raw pointer in the exact type SceneLuaData::From looks for in a std::any, and keeps
// the record alive while the load or timer holds it.
Reflect::Ref<SceneLuaData> held(SceneLuaData* data) { return Reflect::Ref<SceneLuaData>(data); }

}  // namespace

void SceneExtension::LoadSceneAddLogic(Framework::SceneComponent* scene, const std::string& SceneName,
                                       SceneLuaData* data) {
  scene->LoadScene(AssetUtility::GetScenePath(SceneName), 0, std::any(held(data)));
}

void SceneExtension::SetActiveScene(Framework::SceneComponent* scene, const std::string& SceneName) {
  Engine::Scene* target = scene->GetScene(AssetUtility::GetScenePath(SceneName));
  if (target == nullptr) return;
  // When the active scene already bears this name, no engine switch is requested and the change is
  // reported by hand, starting from the scene at ActiveScenePath.
  if (Engine::SceneManager::GetActiveScene()->name() != SceneName)
    Engine::SceneManager::SetActiveScene(target);
  else
    activeSceneChanged(Engine::SceneManager::GetSceneByPath(ActiveScenePath), target);
}

void SceneExtension::SafeUnloadScene(Framework::SceneComponent* scene, const std::string& SceneName,
                                     const std::any& UserData) {
  const std::string path = AssetUtility::GetScenePath(SceneName);
  Engine::Scene* target = scene->GetScene(path);
  // A scene already unloading is left alone, so its logics do not get OnQuit again.
  if (target == nullptr || scene->SceneIsUnloading(path)) return;
  for (const auto& logic : rootLogics(target))
    if (SceneLogic* l = logic.Get()) l->OnQuit(UserData);
  scene->UnloadScene(path, UserData);
  // Unloading a scene other than the recorded one leaves the record as it is.
  if (ActiveScenePath == path) ActiveScenePath = kStartScenePath;
}

void SceneExtension::Restart(Framework::SceneComponent* scene, const std::string& SceneName, SceneLuaData* data) {
  Engine::Scene* target = scene->GetScene(AssetUtility::GetScenePath(SceneName));
  if (target == nullptr) return;
  Engine::GameObject* object = nullptr;
  for (Engine::GameObject* root : target->GetRootGameObjects())
    if (root->name() == kLogicObjectName && root->GetComponent<SceneLogic>() != nullptr) {
      object = root;
      break;
    }
  if (object == nullptr) return;
  // OnQuit runs script code that may destroy this object; the handle shows whether it survived.
  Reflect::Handle<Engine::GameObject> keep(object);
  SceneLogic* old = object->GetComponent<SceneLogic>();
  // The new logic drives the same scene file.
  const std::string assetName = old->SceneAssetName;
  old->OnQuit({});
  if (keep.IsNull()) return;
  // Destroyed at once, so the old logic is gone before its successor is added to the same object.
  Engine::Object::DestroyImmediate(old);
  auto* logic = object->AddComponent<SceneLogic>();
  logic->SceneAssetName = assetName;
  // The timer callback captures this reference too, so the data outlives the caller's pointer
  // until the delayed OnEnter.
  const Reflect::Ref<SceneLuaData> hold = held(data);
  logic->OnInit(std::any(hold));
  TimerComponent* timer = ClientApp::Timer();
  // Without a timer component the new logic stays initialised but is not entered.
  if (timer == nullptr) return;
  // The scene may be unloaded during the delay; the handle then yields null and OnEnter is
  // skipped.
  Reflect::Handle<SceneLogic> entering(logic);
  timer->Add(kRestartEnterDelayMs, 0, [entering, hold](int) {
    if (SceneLogic* l = entering.Get()) l->OnEnter(std::any(hold));
    return false;
  });
}

// Outgoing logics are told before their "root" object is switched off and incoming ones after
// theirs is switched on, so both callbacks run while that object is active.
void SceneExtension::activeSceneChanged(Engine::Scene* current, Engine::Scene* next) {
  if (isLoaded(current)) {
    for (const auto& logic : rootLogics(current))
      if (SceneLogic* l = logic.Get()) l->OnInActive();
    activateRoots(current, false);
  }
  if (isLoaded(next)) {
    activateRoots(next, true);
    for (const auto& logic : rootLogics(next))
      if (SceneLogic* l = logic.Get()) l->OnActive();
  }
  // Written last, so the callbacks above still read the previous path. A null `next` keeps the old
  // record.
  if (next != nullptr) ActiveScenePath = next->path();
}

void SceneExtension::Bind(Reflect::ClassBuilder<SceneExtension>& b) {
  using Framework::SceneComponent;
  b.StaticField("ActiveScenePath", &ActiveScenePath)
      .StaticMethod("activeSceneChanged", &SceneExtension::activeSceneChanged, {"current", "next"})
      .Extension<SceneComponent>("LoadSceneAddLogic", &SceneExtension::LoadSceneAddLogic, {"SceneName", "data"})
      .Extension<SceneComponent>("SetActiveScene", &SceneExtension::SetActiveScene, {"SceneName"})
      .Extension<SceneComponent>("SafeUnloadScene", &SceneExtension::SafeUnloadScene,
                                 {"SceneName", {"UserData", nullptr}})
      .Extension<SceneComponent>("Restart", &SceneExtension::Restart, {"SceneName", "data"});
}

}  // namespace Game::Runtime
