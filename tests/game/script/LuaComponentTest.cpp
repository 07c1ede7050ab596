/*
 * Runs the Lua component inside a small engine scene and checks both what scripts can reach and
 * what C++ sees of them. The fixture registers the types, builds the framework object, advances
 * the player by one frame and only then starts Lua. Tests put modules into the script store or run
 * chunks in the shared environment, then read the outcome from globals, returned values or the
 * captured error log. Globals survive from one chunk to the next while locals do not, so whatever
 * a later step needs is left global. Tests that queue events with Fire run another frame before
 * they look at the result.
 */
#include "game/script/LuaComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/network/NetworkClosedEventArgs.h"
#include "framework/network/NetworkConnectedEventArgs.h"
#include "framework/network/NetworkCustomErrorEventArgs.h"
#include "framework/network/NetworkErrorEventArgs.h"
#include "framework/network/NetworkMissHeartBeatEventArgs.h"
#include "framework/resource/ResourceUpdateChangedEventArgs.h"
#include "framework/resource/ResourceUpdateFailureEventArgs.h"
#include "framework/resource/ResourceUpdateStartEventArgs.h"
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestStartEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"
#include "game/GameTypes.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaEventArgs.h"
#include "game/script/LuaInitCompleteEventArgs.h"
#include "game/script/LuaInitProgressEventArgs.h"
#include "game/script/LuaLoadScriptsAllCompleteEventArgs.h"
#include "game/script/LuaLoadScriptsCompleteEventArgs.h"
#include "game/timer/TimerComponent.h"
#include "lua/ScriptError.h"
#include "reflect/Registry.h"

namespace Game::Runtime {
namespace {

Reflect::Bytes bytes(const std::string& text) { return Reflect::Bytes(text.begin(), text.end()); }

// gtest builds a new fixture object for each test, so the player, the error list and the Lua
// pointer start afresh. Static state such as ClientApp::Version lives outside it and is not reset
// here.
class LuaComponentTest : public testing::Test {
 protected:
  void SetUp() override {
    // Registration comes first because the resource component below is looked up in the registry
    // by its name.
    RegisterTypes();
    Engine::SceneManager::CreateScene("Start");
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>();
    framework->AddComponent<Framework::EventComponent>();
    // Going through the registry avoids a compile-time dependency on this component. If no type of
    // that name is registered, Find gives null and the scene is built without it.
    if (const Reflect::TypeInfo* resources = Reflect::Registry::Find("Framework.ResourceComponent"))
      framework->AddComponent(*resources);
    // The fixture only borrows this pointer and nothing here deletes it.
    lua = framework->AddComponent<LuaComponent>();
    framework->AddComponent<TimerComponent>();
    (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
    // Only messages of type Error are kept, so an empty list says nothing about warnings. The
    // handler is installed before the first frame, so errors logged during start-up count against
    // the test too.
    logHandler = Engine::Debug::AddLogHandler([this](const std::string& message, const std::string&, Engine::LogType type) {
      if (type == Engine::LogType::Error) errors.push_back(message);
    });
    // The test bodies use Env() straight away, so both the frame and InitLua have to be done by
    // the end of SetUp.
    player.RunFrame();
    lua->InitLua();
  }
  // The handler captured this fixture. The player is declared before the error list and so
  // destroyed after it; a message logged at that point would be pushed into a dead vector if the
  // handler were still installed.
  void TearDown() override { Engine::Debug::RemoveLogHandler(logHandler); }

  // Takes the path with slashes and without an extension, and adds the folder and suffix the store
  // expects. For example, ui/login is stored as
  // Assets/Game/BuildResources/LuaScripts/ui/login.lua.bytes and is then required as ui.login.
  void AddModule(const std::string& path, const std::string& source) {
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/" + path + ".lua.bytes", bytes(source));
  }
  // Gives one entry for each value the chunk returns, so callers index the result only when the
  // chunk has a return statement. An error raised in the chunk reaches the test as
  // Lua::ScriptError.
  std::vector<Reflect::Variant> Run(const std::string& code) { return lua->Env()->DoString(code, "test"); }
  long long GlobalInt(const std::string& name) { return lua->Env()->Global<long long>(name); }

  // The first option is the time step of a frame: the collection test sees the elapsed time grow
  // by 0.02 for one RunFrame.
  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  LuaComponent* lua = nullptr;
  std::vector<std::string> errors;
  int logHandler = 0;
};

// The chunk body counts its own runs in the global loads, which tells a repeated load from a
// repeated call of new. The made field is set only by new, so finding it proves the object came
// from there.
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

// gtest finds this overload by argument-dependent lookup and prints the Lua source of a failing
// case instead of the raw bytes of the struct.
void PrintTo(const BadClass& c, std::ostream* os) { *os << c.source; }

class NewClassObjFailure : public LuaComponentTest, public testing::WithParamInterface<BadClass> {};

// Both calls have to fail in the same way, so a case with a message expects it twice. The texts
// are compared exactly, spacing included: two of them have two spaces after the module name and
// the third has one.
TEST_P(NewClassObjFailure, LogsTheExactMessageAndCachesNothing) {
  // The counter goes on a line before the source because a Lua return must be the last statement
  // of its block.
  AddModule("ui/bad", std::string("loads = (loads or 0) + 1\n") + GetParam().source);
  EXPECT_FALSE(lua->NewClassObj("ui.bad"));
  EXPECT_FALSE(lua->NewClassObj("ui.bad"));
  // Not cached: the second call goes through require (which keeps the module) and fails again.
  EXPECT_EQ(GlobalInt("loads"), 1);
  std::vector<std::string> expected;
  // The first character is the terminator when no message is expected, and the list then stays
  // empty.
  if (*GetParam().error) expected = {GetParam().error, GetParam().error};
  EXPECT_EQ(errors, expected);
}

// The cases stop at different points: a table without new, a value that is no table, and a new
// that gives no usable object. Lua tells no result from a single nil result, so a new that returns
// nothing logs a message while one that returns nil, or 3, fails silently.
INSTANTIATE_TEST_SUITE_P(Classes, NewClassObjFailure,
                         testing::Values(BadClass{"return {}", "ui.bad  这不是一个class结构"},
                                         BadClass{"return 5", "ui.bad  返回的不是一个class"},
                                         BadClass{"return { new = function() end }", "ui.bad 构建对象失败"},
                                         BadClass{"return { new = function() return nil end }", ""},
                                         BadClass{"return { new = function() return 3 end }", ""}));

// The outcome is the same message as for a module that returns 5, since both give require a value
// that is not a table.
TEST_F(LuaComponentTest, AModuleThatReturnsNothingIsReported) {
  AddModule("ui/empty", "loads = 1");
  // require gives `true` for a module that returns nothing: not a table.
  EXPECT_FALSE(lua->NewClassObj("ui.empty"));
  EXPECT_EQ(errors, std::vector<std::string>{"ui.empty  返回的不是一个class"});
}

// A is subscribed, then B, then A again. The second A neither adds a call nor moves A to the
// front: with B as the latest new entry the order is B:x,A:x, whereas a moved A would give
// A:x,B:x.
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
  // A and B were defined as globals, so this chunk passes the very same function values to
  // UnSubscribe. One call is enough for A although it was subscribed twice, and calls is emptied
  // first so that the count covers this Fire alone.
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

// One frame adds 0.02. From 59 the sum is 59.02, which is below the interval and is kept; from
// 59.99 it is 60.01, which passes it. The counter then goes back to 0 rather than to the remainder
// 0.01, and the next frame starts again at 0.02.
TEST_F(LuaComponentTest, FullCollectionRunsOnceTheIntervalHasPassed) {
  // Setting the elapsed time directly puts the test next to the limit without running some 3000
  // frames to get there.
  lua->m_LastOperationElapse = 59;
  player.RunFrame();
  EXPECT_FLOAT_EQ(lua->m_LastOperationElapse, 59.02f);
  lua->m_LastOperationElapse = 59.99f;
  player.RunFrame();
  EXPECT_FLOAT_EQ(lua->m_LastOperationElapse, 0);
  player.RunFrame();
  EXPECT_FLOAT_EQ(lua->m_LastOperationElapse, 0.02f);
}

// The hooks are plain global functions defined by the main module. The log type arrives as a
// number that Lua can concatenate, hence careful/2 for the warning.
TEST_F(LuaComponentTest, ApplicationEventsAndLogMessagesReachTheGlobals) {
  AddModule("main", R"(
    seen = {}
    function OnApplicationFocus(f) seen[#seen + 1] = "focus:" .. tostring(f) end
    function OnApplicationPause(p) seen[#seen + 1] = "pause:" .. tostring(p) end
    function OnLogMessageReceived(message, trace, kind) seen[#seen + 1] = message .. "/" .. kind end
  )");
  // Running main creates seen and the hooks, so the engine calls whose effect is recorded have to
  // come after this line.
  lua->StartLua("main");
  Engine::Application::SetFocus(false);
  Engine::Application::SetPause(true);
  Engine::Debug::LogWarning("careful");
  EXPECT_EQ(Run("return table.concat(seen, ',')")[0].AsString(), "focus:false,pause:true,careful/2");
}

// Adding the same path again replaces the earlier source, and an unknown name gives an empty
// optional rather than an error. Both versions are added before the first require, because require
// keeps the value of a module it has already loaded.
TEST_F(LuaComponentTest, ScriptsReachTheStoreByDottedName) {
  lua->AddScripts("Assets/Game/BuildResources/LuaScripts/a/b.lua.bytes", bytes("return 1"));
  lua->AddScripts("Assets/Game/BuildResources/LuaScripts/a/b.lua.bytes", bytes("return 2"));
  EXPECT_EQ(lua->GetScripts("a.b"), bytes("return 2"));
  EXPECT_FALSE(lua->GetScripts("a.c").has_value());
  EXPECT_EQ(Run("return require('a.b')")[0].AsInt(), 2);
}


// Every event class C++ fires or scripts may fire names its id to scripts.
TEST_F(LuaComponentTest, EveryFiredEventClassExposesItsEventId) {
  // Each name serves as a Lua expression as well: the loop appends .EventId and returns the value,
  // so the namespaces must be reachable as nested tables under these names.
  const std::pair<const char*, int> classes[] = {
      {"Framework.NetworkConnectedEventArgs", Framework::NetworkConnectedEventArgs::EventId()},
      {"Framework.NetworkClosedEventArgs", Framework::NetworkClosedEventArgs::EventId()},
      {"Framework.NetworkMissHeartBeatEventArgs", Framework::NetworkMissHeartBeatEventArgs::EventId()},
      {"Framework.NetworkErrorEventArgs", Framework::NetworkErrorEventArgs::EventId()},
      {"Framework.NetworkCustomErrorEventArgs", Framework::NetworkCustomErrorEventArgs::EventId()},
      {"Framework.WebRequestStartEventArgs", Framework::WebRequestStartEventArgs::EventId()},
      {"Framework.WebRequestSuccessEventArgs", Framework::WebRequestSuccessEventArgs::EventId()},
      {"Framework.WebRequestFailureEventArgs", Framework::WebRequestFailureEventArgs::EventId()},
      {"Framework.ResourceUpdateStartEventArgs", Framework::ResourceUpdateStartEventArgs::EventId()},
      {"Framework.ResourceUpdateChangedEventArgs", Framework::ResourceUpdateChangedEventArgs::EventId()},
      {"Framework.ResourceUpdateSuccessEventArgs", Framework::ResourceUpdateSuccessEventArgs::EventId()},
      {"Framework.ResourceUpdateFailureEventArgs", Framework::ResourceUpdateFailureEventArgs::EventId()},
      {"Game.Runtime.LuaEventArgs", LuaEventArgs::EventId()},
      {"Game.Runtime.LuaInitCompleteEventArgs", LuaInitCompleteEventArgs::EventId()},
      {"Game.Runtime.LuaInitProgressEventArgs", LuaInitProgressEventArgs::EventId()},
      {"Game.Runtime.LuaLoadScriptsCompleteEventArgs", LuaLoadScriptsCompleteEventArgs::EventId()},
      {"Game.Runtime.LuaLoadScriptsAllCompleteEventArgs", LuaLoadScriptsAllCompleteEventArgs::EventId()},
  };
  for (const auto& [name, id] : classes) {
    std::vector<Reflect::Variant> got = Run(std::string("return ") + name + ".EventId");
    // The kind is asserted before AsInt is used, so an id that came back as nil or a float stops
    // the test with the class name.
    ASSERT_EQ(got[0].Kind(), Reflect::VariantKind::Int) << name;
    EXPECT_EQ(got[0].AsInt(), id) << name;
  }
}

// Each class is taken from the pool, filled, fired through the Event component
// and received by a subscribed function, which records its fields.
TEST_F(LuaComponentTest, ScriptsFireAndReceiveTheLuaEventClasses) {
  struct Case {
    const char* type;
    const char* fill;  // the arguments of Fill, or nullptr for a class without it
    const char* fields;
    const char* received;
  };
  // A null fill leaves the Fill call out, while an empty one calls Fill without arguments. For the
  // third case the script runs e:Fill(3, 9), the handler reads Progress and MaxProgress, and the
  // joined text is 3 9. The first case names no fields, so it checks the delivery alone.
  const Case cases[] = {
      {"LuaInitCompleteEventArgs", nullptr, "", ""},
      {"LuaInitProgressEventArgs", "40", "Progress", "40"},
      {"LuaLoadScriptsCompleteEventArgs", "3, 9", "Progress MaxProgress", "3 9"},
      {"LuaLoadScriptsAllCompleteEventArgs", "", "Progress", "0"},
  };
  // Receive builds a handler for a space-separated list of field names. The fields are turned into
  // text inside the handler because the event can no longer be read once its delivery is over;
  // kept holds on to it on purpose for the check at the end.
  Run(R"(
    function Receive(fields)
      return function(sender, e)
        local parts = {}
        for name in fields:gmatch('%S+') do parts[#parts + 1] = tostring(e[name]) end
        got[#got + 1] = table.concat(parts, ' ')
        gotSender = sender == Game.Runtime.ClientApp.Lua
        kept = e
      end
    end
  )");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string type = std::string("Game.Runtime.") + c.type;
    std::string fill = c.fill ? std::string("e:Fill(") + c.fill + ")" : "";
    // The handler is a global because the chunk that unsubscribes it must pass the same function.
    // The event is local and is given up to Fire after it has been filled.
    Run("got = {} handler = Receive('" + std::string(c.fields) + "')\n"
        "Game.Runtime.ClientApp.Event:Subscribe(" + type + ".EventId, handler)\n"
        "local e = " + type + ".Acquire()\n" + fill + "\n"
        "Game.Runtime.ClientApp.Event:Fire(Game.Runtime.ClientApp.Lua, e)");
    player.RunFrame();
    EXPECT_EQ(Run("return #got")[0].AsInt(), 1);
    EXPECT_EQ(Run("return got[1]")[0].AsString(), c.received);
    EXPECT_TRUE(Run("return gotSender")[0].AsBool());
    // The next round overwrites handler, so it is unsubscribed while it can still be named. It
    // also means the FireNow after the loop reaches none of these handlers and kept goes on
    // referring to the earlier event.
    Run("Game.Runtime.ClientApp.Event:Unsubscribe(" + type + ".EventId, handler)");
  }
  // The last event, kept past its delivery, is null; reading it is an error
  // naming its type, not whatever the pool's next event of that type holds.
  Run("local e = Game.Runtime.LuaLoadScriptsAllCompleteEventArgs.Acquire() e.Progress = 77 "
      "Game.Runtime.ClientApp.Event:FireNow(nil, e)");
  // The event just fired has the same type and held 77, so a reference that merely followed the
  // pooled object could yield a number here instead of being null.
  EXPECT_TRUE(Run("return kept:IsNull()")[0].AsBool());
  try {
    Run("return kept.Progress");
    ADD_FAILURE() << "reading a delivered event raised nothing";
  } catch (const Lua::ScriptError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("destroyed Game.Runtime.LuaLoadScriptsAllCompleteEventArgs"));
  }
}

// The helpers of the core reached from scripts, each case a chunk and what it returns.
TEST_F(LuaComponentTest, ScriptsReachTheXmlJsonAndLogHelpers) {
  // The result is left in the global xml, which the first two cases read; the helper function and
  // the section vanish with the chunk.
  const char* dictionary = R"(
    local function item(id, text) local i = Game.Runtime.StringItem() i.ID = id i.text = text return i end
    local section = Game.Runtime.StringInfos() section.key = 'ui' section.value = { item('ok', 'OK'), item('no', '否') }
    xml = Game.Runtime.XMLUtility.Serialize({ section })
  )";
  Run(dictionary);
  struct Case {
    const char* code;
    const char* result;
  };
  // The second case joins the list length 1, the key ui, and the ID and text of the second item
  // into 1uino否, so nesting, order and non-ASCII text are checked at once. Where pcall is used,
  // select(2, ...) drops the status and returns the error message.
  const Case cases[] = {
      {"return xml:match('^<%?xml.-%?>%s*<ArrayOfStringInfos') ~= nil", "true"},
      {"local d = Game.Runtime.XMLUtility.UnSerialize(xml) return #d .. d[1].key .. d[1].value[2].ID .. d[1].value[2].text",
       "1uino否"},
      {"return #Game.Runtime.XMLUtility.UnSerialize(Game.Runtime.XMLUtility.Serialize({}))", "0"},
      {"local i = Game.Runtime.StringItem() i.ID = 'a' "
       "return Game.Runtime.XMLUtility.UnSerialize(Game.Runtime.XMLUtility.Serialize(i)).ID",
       "a"},
      {"return select(2, pcall(Game.Runtime.XMLUtility.UnSerialize, '<Nothing/>'))",
       "XML document: root element <Nothing> names no record type"},
      {"local i = Game.Runtime.StringItem() i.ID = 'a' i.text = 'b' return Game.Runtime.JsonHelper():ToJson(i)",
       "{\"ID\":\"a\",\"text\":\"b\"}"},
      {"return select(2, pcall(function() return Game.Runtime.JsonHelper():ToObject(Game.Runtime.StringItem, '{}') end))",
       "ToObject(Type objectType, string json)"},
      {"Game.Runtime.LogHelper():Log(Framework.GameFrameworkLogLevel.Error, 'logged by script') return 'done'", "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<Reflect::Variant> got = Run(c.code);
    ASSERT_FALSE(got.empty());
    // Booleans and integers are turned into text so that a single string column can hold every
    // expected result; other kinds must be readable as strings.
    std::string text = got[0].Kind() == Reflect::VariantKind::Bool ? (got[0].AsBool() ? "true" : "false")
                       : got[0].Kind() == Reflect::VariantKind::Int ? std::to_string(got[0].AsInt())
                                                                      : got[0].AsString();
    // Only the end is compared, which leaves room for text in front of an error message, such as a
    // chunk position.
    EXPECT_THAT(text, testing::EndsWith(c.result));
  }
  // The one entry comes from the LogHelper case. Errors caught by pcall in the other cases must
  // not show up in the log.
  EXPECT_EQ(errors, std::vector<std::string>{"logged by script"});
}

// Modules come from the store and package.preload only, whatever package.path
// and package.cpath say.
TEST_F(LuaComponentTest, RequireFindsModulesInTheStoreAndPreloadOnly) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("reach-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before any require could look for it.
  std::ofstream(folder / "diskmod.lua") << "return 'from disk'";
  // If a C loader picked this file up, the message would be about loading a library and not the
  // expected one about the store.
  std::ofstream(folder / "cmod.so") << "not a library";
  // The question mark stands for the module name, so Lua's standard searchers would find both
  // files through these patterns.
  Run("package.path = '" + (folder / "?.lua").string() + "' package.cpath = '" + (folder / "?.so").string() + "'");
  AddModule("stored", "return 'from the store'");
  Run("package.preload.preloaded = function() return 'preloaded' end");
  struct Case {
    const char* module;
    const char* result;  // what require gives, or the error it raises
  };
  // r holds either the module's value or the error text, so one exact comparison serves both
  // outcomes.
  const Case cases[] = {
      {"stored", "from the store"},
      {"preloaded", "preloaded"},
      {"diskmod", "module 'diskmod' not found in the script store"},
      {"cmod", "module 'cmod' not found in the script store"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(std::string("local ok, r = pcall(require, '") + c.module + "') return r")[0].AsString(), c.result)
        << c.module;
  std::filesystem::remove_all(folder);
}

TEST_F(LuaComponentTest, ScriptsSeeVersionUnsetAndTheirOwnTracebackOnTheirLogMessages) {
  EXPECT_TRUE(Run("return Game.Runtime.ClientApp.Version == nil")[0].AsBool());
  Run("Game.Runtime.ClientApp.Version = '1.2.0'");
  EXPECT_EQ(ClientApp::Version, "1.2.0");
  // Version is static and outlives the fixture, so this also restores the unset state that the
  // first check relies on. Nil maps to an optional without a value, not to an empty string.
  Run("Game.Runtime.ClientApp.Version = nil");
  EXPECT_FALSE(ClientApp::Version.has_value());

  // Traces are stored by message, which lets the two log calls below be told apart.
  AddModule("main", R"(
    traces = {}
    function OnLogMessageReceived(message, trace, kind) traces[message] = trace end
  )");
  AddModule("ui/talker", "local M = {} function M.Speak() Engine.Debug.Log('from script') end return M");
  lua->StartLua("main");
  Run("require('ui.talker').Speak()");
  Engine::Debug::Log("from C++");
  struct Case {
    const char* message;
    const char* traceHas;  // "" : the trace is empty
  };
  // The first message is logged while a Lua function is running and carries its stack. The second
  // comes straight from C++ with no script on the stack, so its trace is empty.
  const Case cases[] = {{"from script", "ui.talker:1: in function"}, {"from C++", ""}};
  for (const Case& c : cases) {
    std::string trace = Run(std::string("return traces['") + c.message + "']")[0].AsString();
    // The empty case needs its own check: every string contains the empty string, and an empty
    // trace has no traceback heading to match.
    if (*c.traceHas == '\0')
      EXPECT_EQ(trace, "") << c.message;
    else
      EXPECT_THAT(trace, testing::AllOf(testing::StartsWith("stack traceback:"), testing::HasSubstr(c.traceHas)))
          << c.message;
  }
}

}  // namespace
}  // namespace Game::Runtime
