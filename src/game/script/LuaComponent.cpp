/*
 * Runs a Lua VM through the component life cycle: Awake creates it, Start hooks up events and
 * logging, Update collects garbage, and OnDestroy lets go of handlers and class tables before
 * disposing of it. A stored script is found only through the loader that InitLua installs, so
 * AddScripts and InitLua come before StartLua or NewClassObj asks for that module. Script events
 * go from Fire through the framework's event component to OnLuaEvent, which passes them to the
 * handlers in eventPool. If the VM could not be created, lua_ stays null and the methods that need
 * it return early.
 */
#include "game/script/LuaComponent.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/frame/Time.h"
#include "framework/event/EventComponent.h"
#include "framework/event/EventHandler.h"
#include "framework/core/GameEntry.h"
#include "framework/reference/ReferencePool.h"
#include "game/core/AssetUtility.h"
#include "game/script/LuaEventArgs.h"
#include "lua/RapidJson.h"
#include "lua/ScriptError.h"
#include "reflect/Registry.h"

namespace Game::Runtime {
namespace {

// Module names end up inside Lua source text: quote them as Lua would.
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    // A name such as a"b comes out as "a\"b", so it cannot end the literal early.
    if (c == '"' || c == '\\') out += '\\';
    // A raw line break is not allowed inside a quoted Lua string, so it is written as a backslash
    // and the letter n.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string requireText(const std::string& fn) { return "require(" + quoted(fn) + ")"; }

// Different pointers still match when SameAs says so, so a caller can unsubscribe without keeping
// the very pointer it subscribed.
bool sameHandler(const LuaComponent::ScriptHandler& a, const LuaComponent::ScriptHandler& b) {
  return a == b || (a && b && a->SameAs(*b));
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing.
bool isTable(const Reflect::Variant& v) {
  return v.Kind() == Reflect::VariantKind::Any && std::any_cast<Lua::LuaTable>(&v.AsAny()) != nullptr;
}

// Throws std::bad_any_cast for any other content, so callers check isTable first.
Lua::LuaTable asTable(const Reflect::Variant& v) { return std::any_cast<Lua::LuaTable>(v.AsAny()); }

}  // namespace

LuaComponent::LuaComponent() = default;
LuaComponent::~LuaComponent() = default;

void LuaComponent::Awake() {
  GameFrameworkComponent::Awake();
  try {
    lua_ = std::make_unique<Lua::LuaEnv>();
  } catch (const std::exception&) {
    Engine::Debug::Log("创建lua虚拟机失败");
  }
}

void LuaComponent::Start() {
  // Done before the early returns below, so the module is registered even when there is no event
  // component.
  if (lua_) lua_->AddBuiltin("rapidjson", &Lua::RapidJson::Open);
  if (Framework::GameEntry::GetComponent<Framework::BaseComponent>() == nullptr) return;
  auto* events = Framework::GameEntry::GetComponent<Framework::EventComponent>();
  if (events == nullptr) return;
  m_EventComponent = events;
  // Scenes without resources yet: the resource component is required once the type exists.
  if (const Reflect::TypeInfo* resources = Reflect::Registry::Find("Framework.ResourceComponent")) {
    m_ResourceComponent = Framework::GameEntry::GetComponent(*resources);
    if (m_ResourceComponent.IsNull()) return;
  }
  events->Subscribe(LuaEventArgs::EventId(), Framework::EventHandler::Of(this, &LuaComponent::OnLuaEvent));
  subscribed_ = true;
  // The callback captures this, so the returned id is kept for OnDestroy to remove it.
  logHandler_ = Engine::Debug::AddLogHandler(
      [this](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
        OnLogMessageReceived(message, stackTrace, static_cast<int>(type));
      });
}

void LuaComponent::Update() {
  if (!lua_) return;
  lua_->GcStep();
  // Unscaled time keeps the full collection on schedule when game time is slowed or stopped. With
  // the default interval of 60, an elapsed 59.5 plus a frame of 0.6 gives 60.1, which collects and
  // restarts from 0.
  m_LastOperationElapse += Engine::Time::unscaledDeltaTime();
  if (m_LastOperationElapse >= m_UnloadUnusedAssetsInterval) {
    lua_->FullGc();
    m_LastOperationElapse = 0;
  }
}

void LuaComponent::OnDestroy() {
  if (logHandler_ != 0) Engine::Debug::RemoveLogHandler(logHandler_);
  logHandler_ = 0;
  // The event component may have gone first, taking its handlers with it.
  const auto handler = Framework::EventHandler::Of(this, &LuaComponent::OnLuaEvent);
  if (subscribed_ && m_EventComponent && m_EventComponent->Check(LuaEventArgs::EventId(), handler))
    m_EventComponent->Unsubscribe(LuaEventArgs::EventId(), handler);
  // These containers can hold references into the VM, so they are emptied while it still exists;
  // Dispose comes after.
  eventPool.clear();
  luaOnLogMessageReceived = {};
  classDic.clear();
  if (lua_) lua_->Dispose();
  lua_.reset();
  GameFrameworkComponent::OnDestroy();
}

void LuaComponent::InitLua() {
  if (!lua_) return;
  lua_->AddLoader([this](const std::string& fn) { return LoadModule(fn); });
}

std::optional<Reflect::Bytes> LuaComponent::LoadModule(const std::string& fn) const {
  Engine::Debug::Log("fn: " + fn);
  return GetScripts(fn);
}

void LuaComponent::AddScripts(const std::string& AssetName, Reflect::Bytes bytes) {
  // A second call with the same name replaces the bytes. The name must equal the path that
  // GetLuaScriptsPath builds, because GetScripts looks it up that way.
  m_Scripts[AssetName] = std::move(bytes);
}

std::optional<Reflect::Bytes> LuaComponent::GetScripts(const std::string& fn) const {
  std::string path = fn;
  // Module "ui.main" becomes "ui/main" before it is turned into an asset path.
  std::replace(path.begin(), path.end(), '.', '/');
  auto it = m_Scripts.find(AssetUtility::GetLuaScriptsPath(path));
  if (it == m_Scripts.end()) return std::nullopt;
  return it->second;
}

void LuaComponent::StartLua(const std::string& fileName) {
  if (!lua_) return;
  lua_->DoString(requireText(fileName), "chunk");
  // Fetched after the main module has run, since that module may be what defines the global. Until
  // then log messages are not forwarded to scripts.
  luaOnLogMessageReceived = lua_->Global<Lua::Function<void(std::string, std::string, int)>>("OnLogMessageReceived");
}

Lua::LuaTable LuaComponent::NewClassObj(const std::string& fn) {
  if (!lua_) return {};
  // Once a class is cached, only its "new" function runs; the require chunk is not executed again.
  if (auto cached = classDic.find(fn); cached != classDic.end()) {
    auto results = cached->second.Get<Lua::LuaFunction>("new").Call();
    return !results.empty() && isTable(results[0]) ? asTable(results[0]) : Lua::LuaTable();
  }
  std::vector<Reflect::Variant> returned = lua_->DoString("return " + requireText(fn), "chunk");
  if (returned.empty()) {
    Engine::Debug::LogError(fn + "  没有返回class结构");
    return {};
  }
  if (!isTable(returned[0])) {
    Engine::Debug::LogError(fn + "  返回的不是一个class");
    return {};
  }
  Lua::LuaTable cls = asTable(returned[0]);
  Lua::LuaFunction construct = cls.Get<Lua::LuaFunction>("new");
  if (!construct) {
    Engine::Debug::LogError(fn + "  这不是一个class结构");
    return {};
  }
  std::vector<Reflect::Variant> made = construct.Call();
  if (made.empty()) {
    Engine::Debug::LogError(fn + " 构建对象失败");
    return {};
  }
  if (!isTable(made[0])) return {};
  // Cached only after a first object was built, so a module that failed is tried afresh on the
  // next call.
  classDic.emplace(fn, cls);
  return asTable(made[0]);
}

// Null handlers and ones already registered for this number are ignored, so a handler runs once
// per event.
void LuaComponent::Subscribe(int EventID, ScriptHandler handler) {
  if (!handler) return;
  std::vector<ScriptHandler>& handlers = eventPool[EventID];
  for (const ScriptHandler& h : handlers)
    if (sameHandler(h, handler)) return;
  handlers.push_back(std::move(handler));
}

void LuaComponent::UnSubscribe(int EventID, const ScriptHandler& handler) {
  auto it = eventPool.find(EventID);
  if (it == eventPool.end()) return;
  std::erase_if(it->second, [&](const ScriptHandler& h) { return sameHandler(h, handler); });
  // Dropping the empty list lets OnLuaEvent stop at its lookup for numbers nobody listens to.
  if (it->second.empty()) eventPool.erase(it);
}

void LuaComponent::Fire(int EventId, std::any UserData) {
  if (!m_EventComponent) return;
  Reflect::Ref<LuaEventArgs> e = Framework::ReferencePool::Acquire<LuaEventArgs>();
  // All script events share one framework event id; the script's own number travels inside the
  // arguments. Without an event component the event is dropped above.
  e->Fill(EventId, std::move(UserData));
  m_EventComponent->Fire(this, std::move(e));
}

void LuaComponent::OnLuaEvent(Reflect::Object*, Framework::GameEventArgs& e) {
  auto* args = dynamic_cast<LuaEventArgs*>(&e);
  if (args == nullptr) return;
  auto it = eventPool.find(args->LuaEventID);
  if (it == eventPool.end()) return;
  // A handler may subscribe or unsubscribe others while the event is delivered.
  std::vector<ScriptHandler> handlers = it->second;
  // Converted once and shared by all handlers of this event.
  const Reflect::Variant payload = Reflect::Convert<std::any>::To(args->UserData);
  // The latest subscriber runs first: A, B, C are called as C, B, A. The loop walks the copy, so a
  // handler removed during delivery is still called this time.
  for (auto h = handlers.rbegin(); h != handlers.rend(); ++h) (*h)->Call(std::span<const Reflect::Variant>(&payload, 1));
}

void LuaComponent::OnLogMessageReceived(const std::string& message, const std::string& stackTrace, int type) {
  if (!luaOnLogMessageReceived) return;
  // A plain message logged while a script calls in is that script's: its
  // traceback says where it came from.
  if (stackTrace.empty() && lua_ && !lua_->IsDisposed())
    luaOnLogMessageReceived(message, lua_->ScriptTraceback(), type);
  else
    luaOnLogMessageReceived(message, stackTrace, type);
}

void LuaComponent::CallGlobal(const char* name, std::optional<bool> argument) {
  if (!lua_ || lua_->IsDisposed()) return;
  // Looked up on each call, so a global defined or replaced later takes effect, and a missing one
  // is skipped.
  Lua::LuaFunction f = lua_->GetGlobalFunction(name);
  if (!f) return;
  // Tests whether an argument was given, not its value: losing focus still passes false, while
  // quitting passes nothing.
  if (argument) {
    const Reflect::Variant arg(*argument);
    f.Call(std::span<const Reflect::Variant>(&arg, 1));
  } else {
    f.Call();
  }
}

std::any LuaComponent::ScriptEnv() const {
  if (!lua_ || lua_->IsDisposed()) return {};
  return lua_->Globals();
}

void LuaComponent::OnApplicationFocus(bool focus) { CallGlobal("OnApplicationFocus", focus); }
void LuaComponent::OnApplicationPause(bool pause) { CallGlobal("OnApplicationPause", pause); }
void LuaComponent::OnApplicationQuit() { CallGlobal("OnApplicationQuit", std::nullopt); }

void LuaComponent::Bind(Reflect::ClassBuilder<LuaComponent>& b) {
  b.Field("m_LastOperationElapse", &LuaComponent::m_LastOperationElapse)
      .Field("m_UnloadUnusedAssetsInterval", &LuaComponent::m_UnloadUnusedAssetsInterval)
      .Field("Memroy", &LuaComponent::Memroy)
      .Method("InitLua", &LuaComponent::InitLua)
      .Method("AddScripts", &LuaComponent::AddScripts, {"AssetName", "bytes"})
      .Method("GetScripts", &LuaComponent::GetScripts, {"fn"})
      .Method("StartLua", &LuaComponent::StartLua, {"fileName"})
      .Method("Subscribe", &LuaComponent::Subscribe, {"EventID", "handler"})
      .Method("UnSubscribe", &LuaComponent::UnSubscribe, {"EventID", "handler"})
      .Method("Fire", &LuaComponent::Fire, {"EventId", "UserData"})
      .Extension<LuaComponent>("NewClassObj", +[](LuaComponent* self, std::string fn) -> std::any {
        // An empty table becomes an empty any, so the caller gets no value instead of a hollow
        // table object.
        Lua::LuaTable object = self->NewClassObj(fn);
        return object ? std::any(std::move(object)) : std::any();
      }, {"fn"})
      // Scripts see the environment as its table of globals.
      .Property("Env", &LuaComponent::ScriptEnv);
}

}  // namespace Game::Runtime
