#pragma once
// Drives one game scene from a script: made on the scene's "[SceneLogic]"
// object when the scene was loaded with a SceneLuaData, it binds a script class
// object and forwards the scene's life cycle, its per-frame updates (while
// entered and not paused), pointer ray hits (always) and timers to it. Script
// functions missing from the class object are skipped.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "lua/Function.h"
#include "lua/LuaTable.h"
#include "reflect/Ref.h"
#include "reflect/Variant.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game::Runtime {

class SceneLuaData;
class TimerHelper;

class SceneLogic : public Engine::MonoBehaviour {
  REFLECT_CLASS(SceneLogic, Engine::MonoBehaviour)
 public:
  SceneLogic();
  ~SceneLogic() override;

  virtual void OnInit(const std::any& userData);
  virtual void OnEnter(const std::any& userData);
  virtual void OnActive();
  virtual void OnInActive();
  virtual void OnPause();
  virtual void OnRecover();
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
  virtual void OnQuit(const std::any& userData);

  void ScriptInit(SceneLuaData* data);
  void Pause(bool pause);
  void Clear();

  // Needs the scene entered: an error otherwise.
  int CreateTimer(int deley, int cycle, std::function<bool(int)> callback);
  void DeleteTimer(int id);

  Engine::GameObject* FindName(const std::string& name) const;
  std::vector<Engine::GameObject*> FindTag(const std::string& TagName, bool includeInactive) const;

  Engine::Scene* Scene() const;
  std::string SceneName() const;
  bool IsActive() const;
  bool IsPause() const { return isPause; }
  SceneLuaData* GetSceneLuaData() const { return sceneLuaData_.Get(); }
  const Lua::LuaTable& scriptEnv() const { return scriptEnv_; }

  bool IsEnter = false;
  int HitLayer = 0;
  std::any UserData;
  std::string SceneAssetName;

  static void Bind(Reflect::ClassBuilder<SceneLogic>& b);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  using SelfCall = Lua::Function<void(Lua::LuaTable)>;
  using DataCall = Lua::Function<void(Lua::LuaTable, Reflect::Variant)>;

  void RayTest();
  static bool PointerReleased();
  void Call(const SelfCall& fn) const;

  bool isPause = false;
  Lua::LuaTable scriptEnv_;
  Reflect::Ref<SceneLuaData> sceneLuaData_;
  std::unique_ptr<TimerHelper> timerHelper;
  DataCall luaOnInit, luaOnEnter, luaOnQuit;
  SelfCall luaOnPause, luaOnRecover, luaOnInActive, luaOnActive;
  Lua::Function<void(Lua::LuaTable, float, float)> luaOnUpdate;
  Lua::Function<void(Lua::LuaTable, Reflect::Variant, Reflect::Variant)> luaOnRayHit;
};

}  // namespace Game::Runtime
