/*
 * Drives scripted coroutines through simulated frames and checks when they run, wait, fail and
 * end. The tests start routines from a script chunk, move time on with Frame, then read script
 * globals or the captured log entries. Start itself runs a routine up to its first yield, and
 * later steps come from ResumeInUpdate. Routines and log handlers are reached through static
 * calls, not through the environment, so the fixture's destructor has to clear what a test leaves
 * behind.
 */
#include <functional>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "engine/EngineTypes.h"
#include "engine/routine/Coroutine.h"
#include "engine/log/Debug.h"
#include "engine/frame/Time.h"
#include "lua/LuaTypes.h"
#include "reflect/ReflectTypes.h"

using ::testing::HasSubstr;

namespace {

class LuaCoroutineTest : public ::testing::Test {
 protected:
  LuaCoroutineTest() {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    Lua::RegisterTypes();
    env = std::make_unique<Lua::LuaEnv>();
    // A failure inside a resumed routine reaches the log, not the caller, so this list is how
    // tests see it. Other log types are dropped.
    handler = Engine::Debug::AddLogHandler([this](const std::string& message, const std::string& trace, Engine::LogType type) {
      if (type == Engine::LogType::Exception) errors.push_back({message, trace});
    });
  }
  // Runs before the members are destroyed, so routines stop while env still exists, and the
  // handler, which captures this, is gone before errors is.
  ~LuaCoroutineTest() override {
    Engine::Coroutine::StopAll();
    Engine::Debug::RemoveLogHandler(handler);
  }

  // Time moves first, so a wait that ends within this frame is resumed in the same frame.
  void Frame(double seconds) {
    Engine::Time::BeginFrame(seconds, false);
    Engine::Coroutine::ResumeInUpdate();
  }
  long Steps() { return env->Global<long>("steps"); }

  struct Logged {
    std::string message, trace;
  };
  std::unique_ptr<Lua::LuaEnv> env;
  std::vector<Logged> errors;
  int handler = 0;
};

TEST_F(LuaCoroutineTest, RoutinesWaitOnWhatTheyYield) {
  env->DoString(R"(
    steps = 0
    Engine.Coroutine.Start(function()
      steps = 1
      coroutine.yield()
      steps = 2
      coroutine.yield(Engine.WaitForSeconds(1))
      steps = 3
    end)
  )");
  EXPECT_EQ(Steps(), 1);
  Frame(0.1);
  EXPECT_EQ(Steps(), 2);
  // The wait began in the frame before: 0.5 s is short of 1, and the next 0.6 s brings it to 1.1.
  Frame(0.5);
  EXPECT_EQ(Steps(), 2);
  Frame(0.6);
  EXPECT_EQ(Steps(), 3);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LuaCoroutineTest, AStartedRoutineCanBeStoppedAndWaitedFor) {
  env->DoString(R"(
    steps = 0
    worker = Engine.Coroutine.Start(function() while true do coroutine.yield() steps = steps + 1 end end)
    done = false
    Engine.Coroutine.Start(function() coroutine.yield(worker) done = true end)
  )");
  // The worker yields before it first counts, so Start leaves steps at 0 and two frames make it 2.
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(Steps(), 2);
  // Stopping the worker also has to release the routine that waits on it, or done would stay
  // false.
  env->DoString("worker:Stop()");
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(Steps(), 2);
  EXPECT_TRUE(env->Global<bool>("done"));
  EXPECT_TRUE(env->DoString("return worker.isDone")[0].AsBool());
}

TEST_F(LuaCoroutineTest, AFailingRoutineIsLoggedWithItsTracebackAndOthersGoOn) {
  env->DoString(R"(
    steps = 0
    Engine.Coroutine.Start(function() coroutine.yield() error('routine broke') end)
    Engine.Coroutine.Start(function() for i = 1, 3 do coroutine.yield() steps = i end end)
  )", "ui.battle");
  Frame(0.1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].message, HasSubstr("ui.battle:3: routine broke"));
  EXPECT_THAT(errors[0].trace, HasSubstr("stack traceback:"));
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(Steps(), 3);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LuaCoroutineTest, OnlyWaitObjectsMayBeYielded) {
  env->DoString("Engine.Coroutine.Start(function() coroutine.yield(42) end)");
  // No frame is needed: the bad yield happens inside Start and is logged, while a bad argument to
  // Start, below, is thrown to the calling script.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].message, HasSubstr("yields wait objects or nil, got number"));
  try {
    env->DoString("Engine.Coroutine.Start(5)");
    FAIL();
  } catch (const Lua::ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("bad argument #1 to 'Start' (script function expected, got integer)"));
  }
}

// Start is Engine.Coroutine's own; only a script function becomes a routine.
TEST_F(LuaCoroutineTest, AFunctionFromCppIsNoRoutine) {
  env->SetGlobal("native", std::function<void()>([] {}));
  try {
    env->DoString("Engine.Coroutine.Start(native)");
    FAIL();
  } catch (const Lua::ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("bad argument #1 to 'Start' (script function expected, got function)"));
  }
  // The overload must also expose its parameter name to reflection.
  const auto* start = Reflect::TypeOf<Engine::Coroutine>().FindMethod("Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->declaredBy, &Reflect::TypeOf<Engine::Coroutine>());
  EXPECT_EQ(start->overloads.at(0).names, std::vector<std::string>{"routine"});
}

TEST_F(LuaCoroutineTest, ARoutineOfADisposedEnvironmentEnds) {
  env->DoString("steps = 0 Engine.Coroutine.Start(function() while true do coroutine.yield() end end)");
  // The routine is still suspended here, so the next frame must end it without logging an
  // exception.
  env->Dispose();
  Frame(0.1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
