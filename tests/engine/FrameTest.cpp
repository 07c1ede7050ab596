/*
 * Pins down the frame: the order of phases and of the steps inside them, the clock values and
 * fixed steps, and how the player starts, paces and ends a run. Steps are added through
 * PlayerLoop::AddStep, which returns a handle that owns the registration, so tests keep the
 * handles for as long as the steps should run. Steps and Probe components append to a list that is
 * compared with the expected order. Most of this runs unpaced with a fixed delta, and the last
 * tests use the wall clock.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/player/Player.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using Engine::FramePhase;
using Engine::PlayerLoop;

TEST(EngineFrame, PhasesRunInOrderWithStepsAroundTheEngineWork) {
  Probe::Register();
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> order;
  std::vector<Engine::FrameStep> steps;
  // Registers a step that writes its own name. The name is copied into the function, since the
  // parameter is gone when the step runs, and the handle is stored so that the step stays
  // registered.
  auto add = [&](FramePhase phase, int at, std::string name) {
    steps.push_back(PlayerLoop::AddStep(phase, at, name, [&order, name] { order.push_back(name); }));
  };
  add(FramePhase::Update, 300, "dispatch");
  add(FramePhase::Update, 100, "tweens");
  add(FramePhase::Update, 200, "behaviors");
  // A negative order runs ahead of the components' Update, and the steps at 100 and above run
  // after it.
  add(FramePhase::Update, -5, "early");
  // Same order number as "tweens": ties run in the order in which they were added.
  add(FramePhase::Update, 100, "tweens-2");
  // From here the phases are added nearly backwards, so the expected list can only come from the
  // phases and not from the order of registration.
  add(FramePhase::Destroy, 0, "destroy");
  add(FramePhase::EndOfFrame, 0, "end");
  add(FramePhase::Render, 0, "render");
  add(FramePhase::LateUpdate, 0, "late");
  add(FramePhase::FixedUpdate, 0, "physics");
  add(FramePhase::Input, 0, "input");
  add(FramePhase::Time, 0, "time");
  auto* g = new Engine::GameObject("g");
  g->AddComponent<Probe>()->onUpdate = [&order](Probe&) { order.push_back("component"); };
  player.RunFrame();
  EXPECT_THAT(order, ElementsAre("time", "input", "physics", "early", "component", "tweens", "tweens-2", "behaviors",
                                 "dispatch", "late", "render", "end", "destroy"));
}

TEST(EngineFrame, AThrowingStepIsLoggedTheFrameGoesOnAndItRunsAgain) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> exceptions;
  Engine::Debug::AddLogHandler([&](const std::string& message, const std::string&, Engine::LogType type) {
    // Other log types are left out, so the list holds just what the loop reports for failing
    // steps.
    if (type == Engine::LogType::Exception) exceptions.push_back(message);
  });
  int failing = 0, after = 0;
  Engine::FrameStep failingStep = PlayerLoop::AddStep(FramePhase::Update, 100, "failing", [&] {
    ++failing;
    throw std::runtime_error("step broke");
  });
  Engine::FrameStep afterStep = PlayerLoop::AddStep(FramePhase::Update, 200, "after", [&] { ++after; });
  player.RunFrame();
  player.RunFrame();
  // Two runs in two frames: a step that throws stays registered.
  EXPECT_EQ(failing, 2);
  EXPECT_EQ(after, 2);
  EXPECT_THAT(exceptions, ElementsAre("step broke", "step broke"));
}

TEST(EngineFrame, StepsRemovedOrAddedWhileTheirPhaseRuns) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> order;
  // Declared ahead of "first", whose function refers to it and removes it.
  Engine::FrameStep second = PlayerLoop::AddStep(FramePhase::Update, 20, "second", [&] { order.push_back("second"); });
  Engine::FrameStep added;
  Engine::FrameStep first = PlayerLoop::AddStep(FramePhase::Update, 10, "first", [&] {
    order.push_back("first");
    // Runs at order 10, before the step at 20 has had its turn, so "second" never runs at all.
    second.Reset();
    // Adds the step once only. Its order of 30 is still ahead in the running phase, yet it has to
    // wait for the next frame, as the first expected list shows.
    if (!added.active())
      added = PlayerLoop::AddStep(FramePhase::Update, 30, "added", [&] { order.push_back("added"); });
  });
  player.RunFrame();
  EXPECT_THAT(order, ElementsAre("first"));
  EXPECT_FALSE(second.active());
  player.RunFrame();
  EXPECT_THAT(order, ElementsAre("first", "first", "added"));
}

TEST(EngineFrame, AStepMayEndItselfAndTheStepsItsCapturesOwn) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> order;
  // Held through a shared pointer so that a copy can live in another step's function and keep this
  // step registered.
  auto inner = std::make_shared<Engine::FrameStep>(
      PlayerLoop::AddStep(FramePhase::Update, 30, "inner", [&] { order.push_back("inner"); }));
  // The outer step's function holds the last owner of the inner step.
  Engine::FrameStep outer = PlayerLoop::AddStep(FramePhase::Update, 20, "outer", [&order, inner] {
    order.push_back("outer " + std::to_string(inner.use_count()));
  });
  // Leaves the copy inside the outer function as the sole owner, so freeing that function also
  // ends the inner step.
  inner.reset();
  Engine::FrameStep self;
  // Assigned after its declaration because the function refers to the handle itself. The label is
  // captured by value and so lives in the function object, which makes reading it after the reset
  // a test that the function still exists.
  self = PlayerLoop::AddStep(FramePhase::Update, 10, "self", [&, label = std::string("self, after its end")] {
    self.Reset();
    // Removes "outer" before its turn at order 20, so no "outer" entry is ever written.
    outer.Reset();
    order.push_back(label);  // the function outlives its removal until the phase ends
  });
  player.RunFrame();
  player.RunFrame();
  // The inner step still runs in the first frame, as the outer function is kept until the phase
  // ends. It is then freed together with its last owner, and the second frame records nothing.
  EXPECT_THAT(order, ElementsAre("self, after its end", "inner"));
  EXPECT_FALSE(self.active());
  EXPECT_FALSE(outer.active());
}

TEST(EngineFrame, TheHandleRemovesItsStepWhenDestroyedResetMovedFromOrAssignedOver) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> ran;
  auto add = [&](std::string name) {
    return PlayerLoop::AddStep(FramePhase::Update, 0, name, [&ran, name] { ran.push_back(name); });
  };
  Engine::FrameStep reset = add("reset");
  Engine::FrameStep moved = add("moved");
  Engine::FrameStep overwritten = add("overwritten");
  {
    // Lives for a single frame: leaving the block destroys the handle and removes the step.
    Engine::FrameStep scoped = add("scoped");
    player.RunFrame();
  }
  reset.Reset();
  // Moving hands the registration over, so the step goes on under the new handle and keeps its
  // place among the equal orders.
  Engine::FrameStep target = std::move(moved);
  // Assigning over a live handle removes the step it held. The replacement counts as newly added
  // and runs after "moved".
  overwritten = add("replacement");
  player.RunFrame();
  EXPECT_THAT(ran, ElementsAre("reset", "moved", "overwritten", "scoped", "moved", "replacement"));
  EXPECT_FALSE(reset.active());
  EXPECT_FALSE(moved.active());
  EXPECT_TRUE(target.active());

  moved.Reset();  // an emptied handle owns nothing: the moved step stays
  // Resetting a handle that never owned a step does nothing.
  Engine::FrameStep().Reset();
  ran.clear();
  player.RunFrame();
  EXPECT_THAT(ran, ElementsAre("moved", "replacement"));
}

// Every step named in the table, added in reverse, runs after the components'
// updates in the frame's documented order.
TEST(EngineFrame, TheNamedStepOrdersRunTheUpdateStepsInTheFramesOrder) {
  Probe::Register();
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  namespace Order = Engine::FrameStepOrder;
  // Listed in the order in which the steps are expected to run. The names are only labels for the
  // result.
  const std::vector<std::pair<std::string, int>> table = {
      {"timers", Order::Timers},
      {"web requests", Order::WebRequests},
      {"downloads", Order::Downloads},
      {"resources", Order::Resources},
      {"tweens", Order::Tweens},
      {"behavior trees", Order::BehaviorTrees},
      {"network key snapshot", Order::NetworkKeySnapshot},
      {"network dispatch", Order::NetworkDispatch},
      {"events", Order::Events},
  };
  std::vector<std::string> order;
  std::vector<Engine::FrameStep> steps;
  // With the steps added backwards, two constants of equal value would run in reverse and fail the
  // comparison.
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    steps.push_back(PlayerLoop::AddStep(FramePhase::Update, it->second, it->first,
                                        [&order, name = it->first] { order.push_back(name); }));
  (new Engine::GameObject("g"))->AddComponent<Probe>()->onUpdate = [&order](Probe&) { order.push_back("component"); };
  player.RunFrame();
  // The component's Update comes first, so all the named orders must lie after it.
  std::vector<std::string> expected = {"component"};
  for (const auto& [name, at] : table) expected.push_back(name);
  EXPECT_EQ(order, expected);
}

TEST(EngineFrame, FixedStepTimeAdvancesExactlyAndTimeScaleStretchesOnlyScaledTime) {
  Engine::Player player({.fixedDt = 0.05, .unpaced = true});
  for (int i = 0; i < 4; ++i) player.RunFrame();
  EXPECT_EQ(Engine::Time::frameCount(), 4);
  EXPECT_NEAR(Engine::Time::time(), 0.2f, 1e-6f);
  EXPECT_NEAR(Engine::Time::unscaledTime(), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.05f);

  // A scale of zero freezes scaled time at 0.2 while unscaled time goes on to 0.25.
  Engine::Time::SetTimeScale(0);
  player.RunFrame();
  EXPECT_EQ(Engine::Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), 0.05f);
  EXPECT_NEAR(Engine::Time::time(), 0.2f, 1e-6f);
  EXPECT_NEAR(Engine::Time::unscaledTime(), 0.25f, 1e-6f);

  Engine::Time::SetTimeScale(2);
  player.RunFrame();
  // Twice the frame's 0.05 s.
  EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.1f);
  // Zero is a valid time scale, as used above, and negative values are refused. The fixed delta
  // must be greater than zero.
  EXPECT_THROW(Engine::Time::SetTimeScale(-1), std::invalid_argument);
  EXPECT_THROW(Engine::Time::SetFixedDeltaTime(0), std::invalid_argument);
}

TEST(EngineFrame, SmoothDeltaFollowsAChangeOfPaceGradually) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  player.RunFrame();
  // The first frame takes the delta as it is, with no climb from zero.
  EXPECT_FLOAT_EQ(Engine::Time::smoothDeltaTime(), 0.02f);
  Engine::Time::SetTimeScale(3);  // deltas jump to 0.06
  float previous = Engine::Time::smoothDeltaTime();
  for (int i = 0; i < 5; ++i) {
    player.RunFrame();
    float smooth = Engine::Time::smoothDeltaTime();
    // The smoothed value has to rise in every frame and stay below the new delta, so it neither
    // jumps nor overshoots.
    EXPECT_GT(smooth, previous);
    EXPECT_LT(smooth, 0.06f);
    previous = smooth;
  }
  for (int i = 0; i < 100; ++i) player.RunFrame();
  EXPECT_NEAR(Engine::Time::smoothDeltaTime(), 0.06f, 1e-5f);
}

// Fixed steps are taken while the accumulated scaled time covers one; a long
// frame takes at most maximumDeltaTime worth and drops the rest.
TEST(EngineFrame, PhysicsStepsPerFrameFollowTheAccumulator) {
  // One frame length and time scale, with the fixed steps expected in successive frames. With
  // steps of 0.02, a frame of 0.05 takes two and leaves 0.01; the next has 0.06 and takes three,
  // leaving nothing, so 2, 3 repeats. A frame of 1.0 would cover fifty steps but is held to 17,
  // and the second frame shows that no backlog is carried over.
  struct Case {
    double frameDt;
    float timeScale;
    std::vector<int> steps;
  } cases[] = {
      {0.02, 1, {1, 1, 1, 1}},
      {0.05, 1, {2, 3, 2, 3}},
      {0.01, 1, {0, 1, 0, 1}},
      {0.02, 0, {0, 0, 0}},
      {0.02, 2, {2, 2}},
      {1.0, 1, {17, 17}},  // at most ceil(maximumDeltaTime / fixedDeltaTime)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameDt);
    // Made inside the loop so that the previous player is gone first: two may not exist at once.
    Engine::Player player({.fixedDt = c.frameDt, .unpaced = true});
    Engine::Time::SetTimeScale(c.timeScale);
    int steps = 0;
    float fixedTimeSeen = 0;
    bool inStep = false;
    Engine::FrameStep counting = PlayerLoop::AddStep(FramePhase::FixedUpdate, 0, "count", [&] {
      ++steps;
      // Sampled inside the step, because the values are compared only after the frame is over.
      fixedTimeSeen = Engine::Time::fixedTime();
      inStep = Engine::Time::inFixedTimeStep();
    });
    std::vector<int> perFrame;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      steps = 0;
      player.RunFrame();
      perFrame.push_back(steps);
    }
    EXPECT_EQ(perFrame, c.steps);
    // With a time scale of 0 no step ever runs and the value stays 0, so there is nothing to check
    // about the flag.
    if (fixedTimeSeen > 0) {
      EXPECT_TRUE(inStep);
    }
    // The flag holds during fixed steps alone and is down again once the frame returns.
    EXPECT_FALSE(Engine::Time::inFixedTimeStep());
  }
}

TEST(EnginePlayer, RunEndsOnQuitWithQuitCallbacksThenScenesDestroyed) {
  Probe::Register();
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  auto* g = new Engine::GameObject("g");
  Probe* p = g->AddComponent<Probe>();
  p->label = "p";
  p->onUpdate = [](Probe& self) {
    // Asked for in the third Update. The frame is still completed, which is why LateUpdate comes
    // before the quit callbacks.
    if (++self.hits == 3) Engine::Application::Quit();
  };
  Engine::Application::AddQuitHandler([] { Probe::journal().push_back("quit handler"); });
  Probe::journal().clear();
  // The limit of 100 only guards against an endless run if the quit request were ignored.
  player.Run(100);
  EXPECT_EQ(Engine::Time::frameCount(), 3);
  // Takes just the last five entries, as the earlier frames write to the journal too.
  std::vector<std::string> tail(Probe::journal().end() - 5, Probe::journal().end());
  EXPECT_THAT(tail, ElementsAre("p.LateUpdate", "p.Quit", "quit handler", "p.OnDisable", "p.OnDestroy"));
  EXPECT_TRUE(Engine::Application::isQuitting());
}

TEST(EnginePlayer, RunStopsAfterMaxFramesAndOnlyOnePlayerAtATime) {
  Engine::Player player({.fixedDt = 0.01, .unpaced = true});
  // A second player is refused in its constructor while the first one lives.
  EXPECT_THROW(Engine::Player second, std::logic_error);
  player.Run(7);
  EXPECT_EQ(Engine::Time::frameCount(), 7);
  // The nested call throws inside a step, so the loop logs it like any other failing step and the
  // outer frame still finishes.
  Engine::FrameStep nested = PlayerLoop::AddStep(FramePhase::Update, 0, "nested", [&] { player.RunFrame(); });
  std::vector<std::string> exceptions;
  Engine::Debug::AddLogHandler([&](const std::string& m, const std::string&, Engine::LogType t) {
    if (t == Engine::LogType::Exception) exceptions.push_back(m);
  });
  player.RunFrame();
  // Only the outer frame is counted: 7 from the run and one more.
  EXPECT_EQ(Engine::Time::frameCount(), 8);
  EXPECT_THAT(exceptions, ElementsAre("Player::RunFrame called from inside a frame"));
}

TEST(EnginePlayer, PacedRunsKeepToTheWallClock) {
  // The two settings do different work: fixedDt decides how far the clock moves per frame, and fps
  // how long a frame lasts in real time.
  Engine::Player player({.fixedDt = 0.01, .unpaced = false, .fps = 100});
  auto start = std::chrono::steady_clock::now();
  player.Run(10);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ten frames at 100 per second take at least the nine gaps between them.
  EXPECT_GE(seconds, 0.085);
  // Ten frames of 0.01, independent of the real time that the run took.
  EXPECT_NEAR(Engine::Time::time(), 0.1f, 1e-5f);
}

TEST(EnginePlayer, WallClockModeMeasuresTheFramesDeltas) {
  // Without fixedDt the deltas come from the wall clock, so only bounds can be checked.
  Engine::Player player({.fps = 100});
  player.Run(5);
  // The first frame counts as one period; the others as long as they took,
  // which pacing keeps at a period or more.
  EXPECT_GE(Engine::Time::unscaledTime(), 0.045f);
  // A wide upper bound that leaves room for a slow or busy machine.
  EXPECT_LT(Engine::Time::unscaledTime(), 2.0f);
  EXPECT_GT(Engine::Time::deltaTime(), 0.0f);
}

}  // namespace
}  // namespace EngineTest
