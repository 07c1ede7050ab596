/*
 * Checks when coroutines started on a component take their steps, what they can wait for and what
 * ends them. StartCoroutine runs a routine up to its first yield at once, and later steps happen
 * inside player.RunFrame, at the point that the yielded value selects. The tests record steps with
 * their frame numbers, so an expected list states both the order and the frame. Frames are unpaced
 * and have a fixed length, which keeps these numbers exact.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Probe.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/routine/Routine.h"
#include "engine/frame/Time.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using Reflect::MakeRef;

// Holds the player, one active host component and the recorded marks. The player is a member, so
// it exists before SetUp creates the host and is still there while the test body runs.
class EngineCoroutines : public ::testing::Test {
 public:
  void SetUp() override {
    Probe::Register();
    host = (new Engine::GameObject("host"))->AddComponent<Probe>();
    host->label = "host";
  }
  // "<frame>:<what>" for each step a routine records.
  void mark(const std::string& what) { marks.push_back(std::to_string(Engine::Time::frameCount()) + ":" + what); }

  // Each frame advances unscaled time by 0.1 s, whatever the wall clock says.
  Engine::Player player{{.fixedDt = 0.1, .unpaced = true}};
  Probe* host = nullptr;
  std::vector<std::string> marks;
};

TEST_F(EngineCoroutines, NullWaitsAFrameAndTheFirstStepRunsAtOnce) {
  // The lambda takes the fixture as a parameter instead of capturing it. A coroutine keeps copies
  // of its parameters, but captures live in the closure, which is a temporary here and is gone
  // before the second step.
  auto handle = host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
    t->mark("begin");
    co_yield nullptr;
    t->mark("next");
    co_yield nullptr;
    t->mark("done");
  }(this));
  // Frame 0 means that the step ran inside StartCoroutine, before any frame.
  EXPECT_THAT(marks, ElementsAre("0:begin"));
  ASSERT_TRUE(handle);
  for (int i = 0; i < 3; ++i) player.RunFrame();
  EXPECT_THAT(marks, ElementsAre("0:begin", "1:next", "2:done"));
  EXPECT_TRUE(handle->isDone());
}

TEST_F(EngineCoroutines, SecondsFollowScaledTimeAndRealtimeSecondsDoNot) {
  host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
    co_yield MakeRef<Engine::WaitForSeconds>(0.25f);
    t->mark("scaled");
  }(this));
  host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
    co_yield MakeRef<Engine::WaitForSecondsRealtime>(0.25f);
    t->mark("realtime");
  }(this));
  Engine::Time::SetTimeScale(0.5f);  // 0.05 scaled seconds per frame
  for (int i = 0; i < 6; ++i) player.RunFrame();
  // Realtime reaches 0.25 s in frame 3 (0.1, 0.2, 0.3). Scaled time gains 0.05 a frame and gets
  // there in frame 5.
  EXPECT_THAT(marks, ElementsAre("3:realtime", "5:scaled"));
}

TEST_F(EngineCoroutines, PhysicsAndEndOfFrameWaitsResumeAtTheirPoints) {
  std::vector<std::string> order;
  host->onUpdate = [&](Probe&) { order.push_back("update"); };
  // The handle must be kept: the step is removed when it is destroyed.
  Engine::FrameStep endStep =
      Engine::PlayerLoop::AddStep(Engine::FramePhase::EndOfFrame, 0, "end step", [&] { order.push_back("end step"); });
  host->StartCoroutine([](std::vector<std::string>* order) -> Engine::Routine {
    co_yield MakeRef<Engine::WaitForFixedUpdate>();
    order->push_back("after physics");
    co_yield MakeRef<Engine::WaitForEndOfFrame>();
    order->push_back("end of frame");
    // Yielded while the end of the frame is being handled, so it waits for the next frame's end
    // and does not resume again in this one.
    co_yield MakeRef<Engine::WaitForEndOfFrame>();
    order->push_back("next end of frame");
  }(&order));
  player.RunFrame();  // 0.1 s: five physics steps, the routine resumes after the first
  player.RunFrame();
  EXPECT_THAT(order, ElementsAre("after physics", "update", "end of frame", "end step", "update", "next end of frame",
                                 "end step"));
}

TEST_F(EngineCoroutines, YieldingACoroutineWaitsForItToFinish) {
  host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
    // The inner routine runs to its first yield before the outer one yields, hence "inner begin"
    // in frame 0. It ends in frame 2, and the outer routine resumes within that same frame.
    co_yield t->host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
      t->mark("inner begin");
      co_yield nullptr;
      co_yield nullptr;
      t->mark("inner end");
    }(t));
    t->mark("outer resumed");
  }(this));
  for (int i = 0; i < 4; ++i) player.RunFrame();
  EXPECT_THAT(marks, ElementsAre("0:inner begin", "2:inner end", "2:outer resumed"));
}

TEST_F(EngineCoroutines, StoppingAndOwnerLifetimeEndRoutines) {
  int ticks = 0;
  // Builds a new endless routine on each call. The counter is passed as a pointer parameter
  // because the inner closure does not outlive the call.
  auto forever = [&ticks] {
    return [](int* ticks) -> Engine::Routine {
      for (;;) {
        ++*ticks;
        co_yield nullptr;
      }
    }(&ticks);
  };
  auto first = host->StartCoroutine(forever());
  player.RunFrame();
  // One tick from the start itself and one from the frame.
  EXPECT_EQ(ticks, 2);
  host->StopCoroutine(first);
  player.RunFrame();
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(first->isDone());

  host->StartCoroutine(forever());
  host->gameObject()->SetActive(false);  // deactivating stops them
  host->gameObject()->SetActive(true);
  player.RunFrame();
  // The third tick is the immediate first step. Activating the object again does not revive the
  // routine, or the frame would have added a fourth.
  EXPECT_EQ(ticks, 3);

  auto last = host->StartCoroutine(forever());
  Engine::Object::DestroyImmediate(host->gameObject());
  player.RunFrame();
  EXPECT_EQ(ticks, 4);
  // The handle stays usable after its owner is destroyed and reports the routine as done.
  EXPECT_TRUE(last->isDone());
}

TEST_F(EngineCoroutines, AThrowingRoutineIsLoggedAndEndsWhileOthersGoOn) {
  std::vector<std::string> logged;
  Engine::Debug::AddLogHandler([&](const std::string& m, const std::string&, Engine::LogType t) {
    logged.push_back(std::to_string(static_cast<int>(t)) + " " + m);
  });
  auto broken = host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
    co_yield nullptr;
    t->mark("about to fail");
    // Thrown from a resumed step, so it surfaces inside RunFrame. The frame goes on, and the other
    // routine still gets its third resume in frame 3.
    throw std::runtime_error("routine broke");
  }(this));
  host->StartCoroutine([](EngineCoroutines* t) -> Engine::Routine {
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    t->mark("healthy done");
  }(this));
  for (int i = 0; i < 4; ++i) player.RunFrame();
  EXPECT_THAT(marks, ElementsAre("1:about to fail", "3:healthy done"));
  // The 4 is the numeric value of LogType::Exception.
  EXPECT_THAT(logged, ElementsAre("4 routine broke"));
  EXPECT_TRUE(broken->isDone());
}

TEST_F(EngineCoroutines, AnInactiveObjectCannotStartOne) {
  host->gameObject()->SetActive(false);
  bool ran = false;
  auto handle = host->StartCoroutine([](bool* ran) -> Engine::Routine {
    *ran = true;
    co_return;
  }(&ran));
  // The handle is empty and the body is never entered. No frame is needed to see this, since a
  // started routine would have set the flag at once.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace EngineTest
