/*
 * Checks the component that drives two timer wheels from the player's frames, one on scaled game
 * time and one on real time. Tests add timers with a delay, a cycle and a handler, then play
 * frames of fixed length and count the runs. Because the first frame completes no jiffy, n frames
 * from the start give n - 1 runs of a timer that repeats each jiffy. Ids, deletion and failures
 * are separate for the two wheels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/player/Player.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "game/timer/TimerComponent.h"
#include "game/timer/TimerTypes.h"
#include "reflect/Registry.h"
#include "support/PlayerFrames.h"

using Game::Runtime::TimerComponent;

namespace {

// Writes "update" into a journal from its Update.
class UpdateRecorder : public Engine::MonoBehaviour {
  REFLECT_CLASS(UpdateRecorder, Engine::MonoBehaviour)
 public:
  // Must be set before the first frame, since Update uses it unchecked.
  std::vector<std::string>* journal = nullptr;
  static void Bind(Reflect::ClassBuilder<UpdateRecorder>&) {}

 protected:
  void Update() override { journal->push_back("update"); }
};

// Frames of exactly 20 ms: the first completes no jiffy, every later one exactly one.
class TimerComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game::Runtime::RegisterTimerTypes();
    Reflect::Registry::Register<UpdateRecorder>("Test", "UpdateRecorder");
    // The time scale is static and one test sets it to 0, so each test starts by putting it back
    // to 1.
    Engine::Time::SetTimeScale(1);
    timer = (new Engine::GameObject("Timer"))->AddComponent<TimerComponent>();
  }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }
  // The handler keeps a reference to `count`, which must outlive the timer. `again` is the
  // handler's result: true asks for another run, which also needs a cycle above 0.
  static std::function<bool(int)> counting(int& count, bool again = true) {
    return [&count, again](int) { return ++count, again; };
  }
  // The count is read through the reflected field, under the spelling it is registered with.
  int tiemrCount() const {
    const Reflect::TypeInfo::Field* field = TimerComponent::StaticType().FindField("tiemrCount");
    return static_cast<int>(field->get(static_cast<Reflect::Object*>(timer)).AsInt());
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  TimerComponent* timer = nullptr;
};

// Each wheel has its own counter, so one id can name two timers, and the caller must remember
// which wheel an id came from.
TEST_F(TimerComponentTest, BothWheelsHandOutIdsFromOne) {
  EXPECT_EQ(timer->Add(100, 0, [](int) { return false; }), 1);
  EXPECT_EQ(timer->AddUnscaled(100, 0, [](int) { return false; }), 1);
  EXPECT_EQ(timer->AddUnscaled(100, 0, [](int) { return false; }), 2);
  EXPECT_EQ(timer->Add(100, 0, [](int) { return false; }), 2);
}

TEST_F(TimerComponentTest, TimeScaleZeroStopsGameTimeTimersWhileRealTimeGoesOn) {
  int scaled = 0, unscaled = 0;
  // A cycle of 1 ms is shorter than a jiffy and so runs once in each.
  timer->Add(0, 1, counting(scaled));
  timer->AddUnscaled(0, 1, counting(unscaled));
  // This frame leaves both wheels 20 ms in with no jiffy completed. The scaled wheel keeps that
  // remainder while time stands still, which is why all ten frames after the restart count for it.
  frames(1);
  Engine::Time::SetTimeScale(0);
  frames(10);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 10);
  Engine::Time::SetTimeScale(1);
  frames(10);
  EXPECT_EQ(scaled, 10);
  EXPECT_EQ(unscaled, 20);
}

TEST_F(TimerComponentTest, DeleteAndDeleteUnscaledReachOnlyTheirOwnWheel) {
  int scaled = 0, unscaled = 0;
  int a = timer->Add(0, 1, counting(scaled));
  int b = timer->AddUnscaled(0, 1, counting(unscaled));
  // Equal ids are what makes the test meaningful: a Delete that reached the wrong wheel would stop
  // the other timer.
  ASSERT_EQ(a, b);
  timer->Delete(a);
  frames(3);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 2);
  timer->DeleteUnscaled(b);
  frames(3);
  EXPECT_EQ(unscaled, 2);
}

TEST_F(TimerComponentTest, TiemrCountIsTheGameTimeCountBeforeEachTick) {
  int ran = 0;
  timer->Add(0, 0, counting(ran, false));
  timer->Add(20, 0, counting(ran, false));
  timer->AddUnscaled(0, 0, counting(ran, false));
  frames(2);  // the first zero-delay timers run in frame 2
  EXPECT_EQ(ran, 2);
  // The count is taken before the tick: in frame 2 both game-time timers were still waiting,
  // although one ran in that frame. The real-time timer is left out, or this would be 3.
  EXPECT_EQ(tiemrCount(), 2);
  frames(1);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(tiemrCount(), 1);
  frames(1);
  EXPECT_EQ(tiemrCount(), 0);
  // The field has no setter, so reflection can only read it.
  EXPECT_FALSE(TimerComponent::StaticType().FindField("tiemrCount")->set);
}

TEST_F(TimerComponentTest, ScriptsAddThroughTheRegistryAndTheHandlerGetsItsId) {
  const Reflect::TypeInfo* type = Reflect::Registry::Find("Game.Runtime.TimerComponent");
  ASSERT_NE(type, nullptr);
  for (const char* name : {"Add", "AddUnscaled", "Delete", "DeleteUnscaled"})
    EXPECT_NE(type->FindMethod(name), nullptr) << name;
  std::vector<int> seen;
  Reflect::Variant handler = Reflect::Convert<std::function<bool(int)>>::To([&](int id) {
    seen.push_back(id);
    return false;
  });
  // The invoker takes an untyped pointer, so the object is first converted to the Reflect::Object
  // base, as for the field access above.
  void* self = static_cast<Reflect::Object*>(timer);
  const Reflect::Variant args[] = {Reflect::Variant(0), Reflect::Variant(0), handler};
  // Takes id 1, so that the next id, 2, cannot be mistaken for a default or a count of runs.
  timer->AddUnscaled(0, 0, [](int) { return false; });
  int id = static_cast<int>(type->FindMethod("AddUnscaled")->overloads[0].invoke(self, args).AsInt());
  frames(2);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(seen, std::vector<int>{id});

  // An empty Variant in place of the handler is refused when the timer is added, not when it would
  // run.
  const Reflect::Variant missing[] = {Reflect::Variant(0), Reflect::Variant(0), Reflect::Variant()};
  EXPECT_THROW(type->FindMethod("Add")->overloads[0].invoke(self, missing), std::invalid_argument);
}

TEST_F(TimerComponentTest, FailingGameTimeHandlerIsLoggedAndRealTimeStillTicks) {
  std::vector<std::string> exceptions;
  int logHandler =
      Engine::Debug::AddLogHandler([&](const std::string& message, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Exception) exceptions.push_back(message);
      });
  int unscaled = 0;
  timer->Add(0, 0, [](int) -> bool { throw std::runtime_error("handler broke"); });
  timer->AddUnscaled(0, 1, counting(unscaled));
  // Frame 1 completes no jiffy and frames 2 to 5 give the real-time timer its four runs. The
  // failing handler is logged once and not tried again.
  frames(5);
  EXPECT_EQ(unscaled, 4);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("handler broke"), std::string::npos);
  EXPECT_EQ(tiemrCount(), 1);  // the failed timer stays until deleted
  // The log handler refers to the local vector, so it has to be removed before the test returns.
  Engine::Debug::RemoveLogHandler(logHandler);
}

TEST_F(TimerComponentTest, TicksAfterComponentUpdatesAndBeforeLaterSteps) {
  std::vector<std::string> journal;
  (new Engine::GameObject("Recorder"))->AddComponent<UpdateRecorder>()->journal = &journal;
  Engine::FrameStep tweens = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Tweens,
                                                         "tweens", [&] { journal.push_back("tweens"); });
  timer->Add(0, 1, [&](int) { return journal.push_back("timer"), true; });
  frames(2);
  // Frame 1 has no timer entry because no jiffy is complete; frame 2 shows the order of update,
  // timers and tweens.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "tweens", "update", "timer", "tweens"}));
}

TEST_F(TimerComponentTest, DestroyingTheComponentDropsItsTimers) {
  // Each handler holds a copy of the token, so a count of 1 proves that both were destroyed, the
  // one a minute away as well as the repeating one.
  auto token = std::make_shared<int>(0);
  timer->Add(60000, 0, [token](int) { return false; });
  timer->AddUnscaled(0, 20, [token](int) { return true; });
  Engine::Object::Destroy(timer->gameObject());
  frames(2);
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
