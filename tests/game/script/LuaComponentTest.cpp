#include "game/script/LuaComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "game/GameTypes.h"
#include "game/core/ClientApp.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Registry.h"

namespace Game::Runtime {
namespace {

Reflect::Bytes bytes(const std::string& text) { return Reflect::Bytes(text.begin(), text.end()); }

class LuaComponentTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    Engine::SceneManager::CreateScene("Start");
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>();
    framework->AddComponent<Framework::EventComponent>();
    if (const Reflect::TypeInfo* resources = Reflect::Registry::Find("Framework.ResourceComponent"))
      framework->AddComponent(*resources);
    lua = framework->AddComponent<LuaComponent>();
    framework->AddComponent<TimerComponent>();
    (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
    logHandler = Engine::Debug::AddLogHandler([this](const std::string& message, const std::string&, Engine::LogType type) {
      if (type == Engine::LogType::Error) errors.push_back(message);
    });
    player.RunFrame();
    lua->InitLua();
  }
  void TearDown() override { Engine::Debug::RemoveLogHandler(logHandler); }

  void AddModule(const std::string& path, const std::string& source) {
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/" + path + ".lua.bytes", bytes(source));
  }
  std::vector<Reflect::Variant> Run(const std::string& code) { return lua->Env()->DoString(code, "test"); }
  long long GlobalInt(const std::string& name) { return lua->Env()->Global<long long>(name); }

  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  LuaComponent* lua = nullptr;
  std::vector<std::string> errors;
  int logHandler = 0;
};

const char* kClass = R"(
loads = (loads or 0) + 1
local Login = {}
Login.__index = Login
function Login.new() return setmetatable({ made = true }, Login) end
return Login
)";

TEST_F(LuaComponentTest, NewClassObjRequiresTheModuleOnceAndThenOnlyCallsNew) {
  AddModule("ui/login", kClass);
  Lua::LuaTable first = lua->NewClassObj("ui.login");
  Lua::LuaTable second = lua->NewClassObj("ui.login");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(first.Get<bool>("made"));
  EXPECT_FALSE(first == second) << "each call makes a new object";
  EXPECT_EQ(GlobalInt("loads"), 1);
  EXPECT_TRUE(errors.empty());
}

struct BadClass {
  const char* source;
  const char* error;  // "" : nothing logged
};

void PrintTo(const BadClass& c, std::ostream* os) { *os << c.source; }

class NewClassObjFailure : public LuaComponentTest, public testing::WithParamInterface<BadClass> {};

TEST_P(NewClassObjFailure, LogsTheExactMessageAndCachesNothing) {
  AddModule("ui/bad", std::string("loads = (loads or 0) + 1\n") + GetParam().source);
  EXPECT_FALSE(lua->NewClassObj("ui.bad"));
  EXPECT_FALSE(lua->NewClassObj("ui.bad"));
  // Not cached: the second call goes through require (which keeps the module) and fails again.
  EXPECT_EQ(GlobalInt("loads"), 1);
  std::vector<std::string> expected;
  if (*GetParam().error) expected = {GetParam().error, GetParam().error};
  EXPECT_EQ(errors, expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, NewClassObjFailure,
                         testing::Values(BadClass{"return {}", "ui.bad  这不是一个class结构"},
                                         BadClass{"return 5", "ui.bad  返回的不是一个class"},
                                         BadClass{"return { new = function() end }", "ui.bad 构建对象失败"},
                                         BadClass{"return { new = function() return nil end }", ""},
                                         BadClass{"return { new = function() return 3 end }", ""}));

TEST_F(LuaComponentTest, AModuleThatReturnsNothingIsReported) {
  AddModule("ui/empty", "loads = 1");
  // require gives `true` for a module that returns nothing: not a table.
  EXPECT_FALSE(lua->NewClassObj("ui.empty"));
  EXPECT_EQ(errors, std::vector<std::string>{"ui.empty  返回的不是一个class"});
}

TEST_F(LuaComponentTest, ScriptEventsReachTheLastSubscribedHandlerFirst) {
  Run(R"(
    calls = {}
    local lua = Game.Runtime.ClientApp.Lua
    function A(data) calls[#calls + 1] = "A:" .. data end
    function B(data) calls[#calls + 1] = "B:" .. data end
    lua:Subscribe(7, A)
    lua:Subscribe(7, B)
    lua:Subscribe(7, A)
    lua:Fire(7, "x")
  )");
  player.RunFrame();
  EXPECT_EQ(Run("return table.concat(calls, ',')")[0].AsString(), "B:x,A:x") << "A twice keeps one entry";
  Run(R"(
    local lua = Game.Runtime.ClientApp.Lua
    lua:UnSubscribe(7, A)
    lua:UnSubscribe(7, B)
    calls = {}
    lua:Fire(7, "y")
  )");
  player.RunFrame();
  EXPECT_EQ(Run("return #calls")[0].AsInt(), 0);
}

TEST_F(LuaComponentTest, FullCollectionRunsOnceTheIntervalHasPassed) {
  lua->m_LastOperationElapse = 59;
  player.RunFrame();
  EXPECT_FLOAT_EQ(lua->m_LastOperationElapse, 59.02f);
  lua->m_LastOperationElapse = 59.99f;
  player.RunFrame();
  EXPECT_FLOAT_EQ(lua->m_LastOperationElapse, 0);
  player.RunFrame();
  EXPECT_FLOAT_EQ(lua->m_LastOperationElapse, 0.02f);
}

TEST_F(LuaComponentTest, ApplicationEventsAndLogMessagesReachTheGlobals) {
  AddModule("main", R"(
    seen = {}
    function OnApplicationFocus(f) seen[#seen + 1] = "focus:" .. tostring(f) end
    function OnApplicationPause(p) seen[#seen + 1] = "pause:" .. tostring(p) end
    function OnLogMessageReceived(message, trace, kind) seen[#seen + 1] = message .. "/" .. kind end
  )");
  lua->StartLua("main");
  Engine::Application::SetFocus(false);
  Engine::Application::SetPause(true);
  Engine::Debug::LogWarning("careful");
  EXPECT_EQ(Run("return table.concat(seen, ',')")[0].AsString(), "focus:false,pause:true,careful/2");
}

TEST_F(LuaComponentTest, ScriptsReachTheStoreByDottedName) {
  lua->AddScripts("Assets/Game/BuildResources/LuaScripts/a/b.lua.bytes", bytes("return 1"));
  lua->AddScripts("Assets/Game/BuildResources/LuaScripts/a/b.lua.bytes", bytes("return 2"));
  EXPECT_EQ(lua->GetScripts("a.b"), bytes("return 2"));
  EXPECT_FALSE(lua->GetScripts("a.c").has_value());
  EXPECT_EQ(Run("return require('a.b')")[0].AsInt(), 2);
}

}  // namespace
}  // namespace Game::Runtime
