/*
 * Runs a scene's script object: ScriptInit creates it and looks up its functions, and the
 * life-cycle methods call those stored functions with scriptEnv_ as the first argument. The
 * expected order is OnInit, OnEnter, updates, then OnQuit. OnEnter creates the timer helper that
 * CreateTimer needs; OnQuit releases it, gives the script its last call and drops all references
 * to it. Update does the pointer ray test first and then, if allowed, the timers and the script's
 * update.
 */
#include "game/scene/SceneLogic.h"

#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ClientApp.h"
#include "game/scene/SceneLuaData.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerHelper.h"
#include "uikit/Stage.h"

namespace Game::Runtime {
namespace {

constexpr float kRayLength = 100;

Reflect::Variant scriptValue(const std::any& value) { return Reflect::Convert<std::any>::To(value); }

// Depth first in hierarchy order, inactive objects included; stops when `visit` says so.
template <class Visit>
bool walk(Engine::GameObject* object, Visit&& visit) {
  // A true result passes up through every level of the recursion, so no further child or sibling
  // is visited.
  if (visit(object)) return true;
  Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (walk(t->GetChild(i)->gameObject(), visit)) return true;
  return false;
}

template <class Visit>
void walkScene(Engine::Scene* scene, Visit&& visit) {
  if (scene == nullptr) return;
  for (Engine::GameObject* root : scene->GetRootGameObjects())
    if (walk(root, visit)) return;
}

}  // namespace

// Constructor and destructor are defined here because the header only declares TimerHelper, and
// deleting it through unique_ptr needs the complete type.
SceneLogic::SceneLogic() = default;
SceneLogic::~SceneLogic() = default;

void SceneLogic::OnInit(const std::any& userData) {
  // User data without a SceneLuaData leaves the logic without a new script.
  if (SceneLuaData* data = SceneLuaData::From(userData)) ScriptInit(data);
}

void SceneLogic::ScriptInit(SceneLuaData* data) {
  // Keeps the record alive while Clear and the script's OnInit run, whatever they do to other
  // references to it.
  Reflect::Ref<SceneLuaData> keep(data);
  // Rebinding drops the old functions first, so none of them remain if the new object cannot be
  // made.
  if (scriptEnv_) Clear();
  LuaComponent* lua = ClientApp::Lua();
  Lua::LuaTable object = lua != nullptr && data != nullptr ? lua->NewClassObj(data->fn) : Lua::LuaTable();
  if (object) {
    scriptEnv_ = object;
    // These fields are set before OnInit is called, so the script can already use them there.
    object.Set<Reflect::Variant>("Logic", Reflect::Convert<SceneLogic*>::To(this));
    object.Set<std::string>("SceneName", SceneName());
    object.Set<Reflect::Variant>("gameObject", Reflect::Convert<Engine::GameObject*>::To(gameObject()));
    object.Set<Reflect::Variant>("transform", Reflect::Convert<Engine::Transform*>::To(transform()));
    // Looked up once per binding: a function replaced in the script object later is not picked up.
    luaOnInit = object.Get<DataCall>("OnInit");
    luaOnEnter = object.Get<DataCall>("OnEnter");
    luaOnPause = object.Get<SelfCall>("OnPause");
    luaOnRecover = object.Get<SelfCall>("OnRecover");
    luaOnInActive = object.Get<SelfCall>("OnInActive");
    luaOnActive = object.Get<SelfCall>("OnActive");
    luaOnUpdate = object.Get<decltype(luaOnUpdate)>("OnUpdate");
    luaOnQuit = object.Get<DataCall>("OnQuit");
    luaOnRayHit = object.Get<decltype(luaOnRayHit)>("OnRayHit");
    if (luaOnInit) luaOnInit(scriptEnv_, scriptValue(data->userData));
  }
  // Stored last, so during the script's OnInit GetSceneLuaData still gives the earlier record, or
  // null the first time.
  sceneLuaData_ = keep;
}

void SceneLogic::OnEnter(const std::any& userData) {
  IsEnter = true;
  SceneLuaData* data = SceneLuaData::From(userData);
  Reflect::Ref<SceneLuaData> keep(data);
  // Only a different class name rebinds. Initialised with fn "a.b" and entered with "a.b", the
  // script object stays and just the record is replaced; entered with "a.c", a new object is made
  // and gets its own OnInit first. Null data keeps the script but empties the record.
  if (data != nullptr && (sceneLuaData_.Get() == nullptr || data->fn != sceneLuaData_->fn))
    ScriptInit(data);
  else
    sceneLuaData_ = keep;
  // Created before the script's OnEnter, so that function can already call CreateTimer.
  timerHelper = std::make_unique<TimerHelper>();
  timerHelper->init();
  if (luaOnEnter) luaOnEnter(scriptEnv_, scriptValue(data != nullptr ? data->userData : std::any()));
}

void SceneLogic::Call(const SelfCall& fn) const {
  if (fn) fn(scriptEnv_);
}

void SceneLogic::OnActive() { Call(luaOnActive); }
void SceneLogic::OnInActive() { Call(luaOnInActive); }
void SceneLogic::OnPause() { Call(luaOnPause); }
void SceneLogic::OnRecover() { Call(luaOnRecover); }

void SceneLogic::Pause(bool pause) {
  // Set before the callback, which therefore reads the new IsPause. Repeating the same value calls
  // the script again.
  isPause = pause;
  if (pause)
    OnPause();
  else
    OnRecover();
}

void SceneLogic::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  // Timers advance only through this call, so they stand still while the logic is paused, and they
  // follow scaled game time.
  if (timerHelper) timerHelper->tick(Engine::Time::deltaTime());
  if (luaOnUpdate) luaOnUpdate(scriptEnv_, elapseSeconds, realElapseSeconds);
}

void SceneLogic::OnQuit(const std::any& userData) {
  // Timers go first, so CreateTimer throws if the script's OnQuit calls it. Clear comes last
  // because that call still needs scriptEnv_; a second OnQuit then finds no function to call.
  if (timerHelper) timerHelper->release();
  timerHelper.reset();
  if (luaOnQuit) luaOnQuit(scriptEnv_, scriptValue(userData));
  Clear();
}

void SceneLogic::Clear() {
  // A reference outliving its VM reads empty, so dropping it is safe either way.
  scriptEnv_.Dispose();
  luaOnInit = {};
  luaOnEnter = {};
  luaOnPause = {};
  luaOnRecover = {};
  luaOnInActive = {};
  luaOnActive = {};
  luaOnUpdate = {};
  luaOnQuit = {};
  luaOnRayHit = {};
}

int SceneLogic::CreateTimer(int deley, int cycle, std::function<bool(int)> callback) {
  // Holds before OnEnter and again after OnQuit.
  if (!timerHelper)
    throw std::logic_error("SceneLogic.CreateTimer: the scene '" + SceneName() + "' is not entered");
  return timerHelper->add(deley, cycle, std::move(callback));
}

void SceneLogic::DeleteTimer(int id) {
  if (timerHelper) timerHelper->del(id);
}

// Gives the first match in depth-first order, or null. With roots A and X, where A has a child
// also named X, the child is returned, since A's subtree is walked before the second root.
Engine::GameObject* SceneLogic::FindName(const std::string& name) const {
  Engine::GameObject* found = nullptr;
  walkScene(Scene(), [&](Engine::GameObject* g) {
    if (g->name() == name) found = g;
    return found != nullptr;
  });
  return found;
}

std::vector<Engine::GameObject*> SceneLogic::FindTag(const std::string& TagName, bool includeInactive) const {
  std::vector<Engine::GameObject*> found;
  walkScene(Scene(), [&](Engine::GameObject* g) {
    if (g->CompareTag(TagName) && (includeInactive || g->activeInHierarchy())) found.push_back(g);
    // Returning false keeps the walk going, so the whole scene is searched.
    return false;
  });
  return found;
}

Engine::Scene* SceneLogic::Scene() const { return gameObject() != nullptr ? gameObject()->scene() : nullptr; }

std::string SceneLogic::SceneName() const {
  Engine::Scene* scene = Scene();
  return scene != nullptr ? scene->name() : std::string();
}

bool SceneLogic::IsActive() const {
  Engine::Scene* scene = Scene();
  // Compared by name, not path: a scene that shares the active scene's name also counts as active.
  return scene != nullptr && Engine::SceneManager::GetActiveScene()->name() == scene->name();
}

bool SceneLogic::PointerReleased() {
  if (Engine::Input::GetMouseButtonUp(0)) return true;
  for (const Engine::Touch& touch : Engine::Input::touches())
    if (touch.phase == Engine::TouchPhase::Ended) return true;
  return false;
}

void SceneLogic::RayTest() {
  if (!PointerReleased()) return;
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return;
  const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::mousePosition());
  // Pointer releases over the UI are cast and logged as well; the stage check below only withholds
  // the script call.
  std::optional<Engine::RaycastHit> hit = Engine::Physics::Raycast(ray, kRayLength, HitLayer);
  if (!hit || hit->collider() == nullptr) return;
  Engine::GameObject* object = hit->collider()->gameObject();
  Engine::Debug::Log("射线检测到的物体名称: " + object->name());
  const UIKit::Stage* stage = UIKit::Stage::instIfExists();
  if (!luaOnRayHit || (stage != nullptr && stage->isTouchOnUI())) return;
  luaOnRayHit(scriptEnv_, Reflect::Convert<Engine::GameObject*>::To(object), Reflect::Convert<Engine::Vector3>::To(hit->point));
}

void SceneLogic::Update() {
  RayTest();
  if (IsEnter && !isPause) OnUpdate(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

// Drops the script without calling its OnQuit, so code that removes a logic calls OnQuit
// beforehand, as Restart and SafeUnloadScene do.
void SceneLogic::OnDestroy() { Clear(); }

void SceneLogic::Bind(Reflect::ClassBuilder<SceneLogic>& b) {
  using Self = SceneLogic;
  // Life-cycle methods are not bound: through this table scripts can pause a logic but not enter
  // or quit it.
  b.Field("IsEnter", &Self::IsEnter)
      .Field("HitLayer", &Self::HitLayer)
      .Field("UserData", &Self::UserData)
      .Field("SceneAssetName", &Self::SceneAssetName)
      .Property("SceneLuaData", &Self::GetSceneLuaData)
      .Property("Scene", &Self::Scene)
      .Property("SceneName", &Self::SceneName)
      .Property("IsActive", &Self::IsActive)
      .Property("IsPause", &Self::IsPause)
      .Method("Pause", &Self::Pause, {"pause"})
      .Method("CreateTimer", &Self::CreateTimer, {"deley", "cycle", "callback"})
      .Method("DeleteTimer", &Self::DeleteTimer, {"id"})
      .Method("FindName", &Self::FindName, {"name"})
      .Method("FindTag", &Self::FindTag, {"TagName", "includeInactive"});
}

}  // namespace Game::Runtime
