#pragma once
// Owns the one Lua VM of the process and the in-memory script store. It
// resolves `require` from the store, creates script class objects, runs the
// main module, forwards focus, pause, quit and log messages to global script
// functions, collects garbage every frame and gives the scripts an event pool
// of their own on top of the framework's event component.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/BaseComponent.h"
#include "framework/core/GameFrameworkComponent.h"
#include "lua/Function.h"
#include "lua/LuaEnv.h"
#include "lua/LuaTable.h"
#include "reflect/Bytes.h"
#include "reflect/Callable.h"
#include "reflect/Handle.h"

namespace Framework {
class EventComponent;
class GameEventArgs;
}  // namespace Framework

namespace Game::Runtime {

class LuaComponent : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(LuaComponent, Framework::GameFrameworkComponent)
 public:
  using ScriptHandler = std::shared_ptr<Reflect::Callable>;

  LuaComponent();
  ~LuaComponent() override;

  // Null when the VM could not be created or has been disposed.
  Lua::LuaEnv* Env() const { return lua_.get(); }

  void InitLua();
  void AddScripts(const std::string& AssetName, Reflect::Bytes bytes);
  // The bytes of module `fn` (dotted name), or nothing.
  std::optional<Reflect::Bytes> GetScripts(const std::string& fn) const;
  // A new object of the script class in module `fn`, or an empty table.
  Lua::LuaTable NewClassObj(const std::string& fn);
  void StartLua(const std::string& fileName);

  void Subscribe(int EventID, ScriptHandler handler);
  void UnSubscribe(int EventID, const ScriptHandler& handler);
  void Fire(int EventId, std::any UserData);

  float m_LastOperationElapse = 0;
  float m_UnloadUnusedAssetsInterval = 60;
  int Memroy = 0;

  static void Bind(Reflect::ClassBuilder<LuaComponent>& b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

 private:
  std::optional<Reflect::Bytes> LoadModule(const std::string& fn) const;
  void OnLuaEvent(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnLogMessageReceived(const std::string& message, const std::string& stackTrace, int type);
  void CallGlobal(const char* name, std::optional<bool> argument);
  std::any ScriptEnv() const;

  std::unique_ptr<Lua::LuaEnv> lua_;
  std::unordered_map<std::string, Reflect::Bytes> m_Scripts;
  std::unordered_map<std::string, Lua::LuaTable> classDic;
  std::map<int, std::vector<ScriptHandler>> eventPool;
  Lua::Function<void(std::string, std::string, int)> luaOnLogMessageReceived;
  Reflect::Handle<Framework::EventComponent> m_EventComponent;
  Reflect::Handle<Framework::GameFrameworkComponent> m_ResourceComponent;
  int logHandler_ = 0;
  bool subscribed_ = false;
};

}  // namespace Game::Runtime
