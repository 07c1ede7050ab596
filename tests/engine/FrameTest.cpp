#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>

#include "Probe.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Player.h"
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
  auto step = [&order](std::string name) { return [&order, name] { order.push_back(name); }; };
  PlayerLoop::AddStep(FramePhase::Update, 300, "dispatch", step("dispatch"));
  PlayerLoop::AddStep(FramePhase::Update, 100, "tweens", step("tweens"));
  PlayerLoop::AddStep(FramePhase::Update, 200, "behaviors", step("behaviors"));
  PlayerLoop::AddStep(FramePhase::Update, -5, "early", step("early"));
  PlayerLoop::AddStep(FramePhase::Update, 100, "tweens-2", step("tweens-2"));
  PlayerLoop::AddStep(FramePhase::Destroy, 0, "destroy", step("destroy"));
  PlayerLoop::AddStep(FramePhase::EndOfFrame, 0, "end", step("end"));
  PlayerLoop::AddStep(FramePhase::Render, 0, "render", step("render"));
  PlayerLoop::AddStep(FramePhase::LateUpdate, 0, "late", step("late"));
  PlayerLoop::AddStep(FramePhase::FixedUpdate, 0, "physics", step("physics"));
  PlayerLoop::AddStep(FramePhase::Input, 0, "input", step("input"));
  PlayerLoop::AddStep(FramePhase::Time, 0, "time", step("time"));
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
    if (type == Engine::LogType::Exception) exceptions.push_back(message);
  });
  int failing = 0, after = 0;
  PlayerLoop::AddStep(FramePhase::Update, 100, "failing", [&] {
    ++failing;
    throw std::runtime_error("step broke");
  });
  PlayerLoop::AddStep(FramePhase::Update, 200, "after", [&] { ++after; });
  player.RunFrame();
  player.RunFrame();
  EXPECT_EQ(failing, 2);
  EXPECT_EQ(after, 2);
  EXPECT_THAT(exceptions, ElementsAre("step broke", "step broke"));
}

TEST(EngineFrame, StepsRemovedOrAddedWhileTheirPhaseRuns) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> order;
  int second = 0;
  int added = 0;
  second = PlayerLoop::AddStep(FramePhase::Update, 20, "second", [&] { order.push_back("second"); });
  PlayerLoop::AddStep(FramePhase::Update, 10, "first", [&] {
    order.push_back("first");
    PlayerLoop::RemoveStep(second);
    if (added == 0) added = PlayerLoop::AddStep(FramePhase::Update, 30, "added", [&] { order.push_back("added"); });
  });
  player.RunFrame();
  EXPECT_THAT(order, ElementsAre("first"));
  EXPECT_FALSE(PlayerLoop::HasStep(second));
  player.RunFrame();
  EXPECT_THAT(order, ElementsAre("first", "first", "added"));
  PlayerLoop::RemoveStep(12345);  // unknown ids are ignored
}

TEST(EngineFrame, FixedStepTimeAdvancesExactlyAndTimeScaleStretchesOnlyScaledTime) {
  Engine::Player player({.fixedDt = 0.05, .unpaced = true});
  for (int i = 0; i < 4; ++i) player.RunFrame();
  EXPECT_EQ(Engine::Time::frameCount(), 4);
  EXPECT_NEAR(Engine::Time::time(), 0.2f, 1e-6f);
  EXPECT_NEAR(Engine::Time::unscaledTime(), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.05f);

  Engine::Time::SetTimeScale(0);
  player.RunFrame();
  EXPECT_EQ(Engine::Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), 0.05f);
  EXPECT_NEAR(Engine::Time::time(), 0.2f, 1e-6f);
  EXPECT_NEAR(Engine::Time::unscaledTime(), 0.25f, 1e-6f);

  Engine::Time::SetTimeScale(2);
  player.RunFrame();
  EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.1f);
  EXPECT_THROW(Engine::Time::SetTimeScale(-1), std::invalid_argument);
  EXPECT_THROW(Engine::Time::SetFixedDeltaTime(0), std::invalid_argument);
}

TEST(EngineFrame, SmoothDeltaFollowsAChangeOfPaceGradually) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  player.RunFrame();
  EXPECT_FLOAT_EQ(Engine::Time::smoothDeltaTime(), 0.02f);
  Engine::Time::SetTimeScale(3);  // deltas jump to 0.06
  float previous = Engine::Time::smoothDeltaTime();
  for (int i = 0; i < 5; ++i) {
    player.RunFrame();
    float smooth = Engine::Time::smoothDeltaTime();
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
    Engine::Player player({.fixedDt = c.frameDt, .unpaced = true});
    Engine::Time::SetTimeScale(c.timeScale);
    int steps = 0;
    float fixedTimeSeen = 0;
    bool inStep = false;
    int id = PlayerLoop::AddStep(FramePhase::FixedUpdate, 0, "count", [&] {
      ++steps;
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
    if (fixedTimeSeen > 0) {
      EXPECT_TRUE(inStep);
    }
    EXPECT_FALSE(Engine::Time::inFixedTimeStep());
    PlayerLoop::RemoveStep(id);
  }
}

TEST(EnginePlayer, RunEndsOnQuitWithQuitCallbacksThenScenesDestroyed) {
  Probe::Register();
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  auto* g = new Engine::GameObject("g");
  Probe* p = g->AddComponent<Probe>();
  p->label = "p";
  p->onUpdate = [](Probe& self) {
    if (++self.hits == 3) Engine::Application::Quit();
  };
  Engine::Application::AddQuitHandler([] { Probe::journal().push_back("quit handler"); });
  Probe::journal().clear();
  player.Run(100);
  EXPECT_EQ(Engine::Time::frameCount(), 3);
  std::vector<std::string> tail(Probe::journal().end() - 5, Probe::journal().end());
  EXPECT_THAT(tail, ElementsAre("p.LateUpdate", "p.Quit", "quit handler", "p.OnDisable", "p.OnDestroy"));
  EXPECT_TRUE(Engine::Application::isQuitting());
}

TEST(EnginePlayer, RunStopsAfterMaxFramesAndOnlyOnePlayerAtATime) {
  Engine::Player player({.fixedDt = 0.01, .unpaced = true});
  EXPECT_THROW(Engine::Player second, std::logic_error);
  player.Run(7);
  EXPECT_EQ(Engine::Time::frameCount(), 7);
  PlayerLoop::AddStep(FramePhase::Update, 0, "nested", [&] { player.RunFrame(); });
  std::vector<std::string> exceptions;
  Engine::Debug::AddLogHandler([&](const std::string& m, const std::string&, Engine::LogType t) {
    if (t == Engine::LogType::Exception) exceptions.push_back(m);
  });
  player.RunFrame();
  EXPECT_EQ(Engine::Time::frameCount(), 8);
  EXPECT_THAT(exceptions, ElementsAre("Player::RunFrame called from inside a frame"));
}

TEST(EnginePlayer, PacedRunsKeepToTheWallClock) {
  Engine::Player player({.fixedDt = 0.01, .unpaced = false, .fps = 100});
  auto start = std::chrono::steady_clock::now();
  player.Run(10);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ten frames at 100 per second take at least the nine gaps between them.
  EXPECT_GE(seconds, 0.085);
  EXPECT_NEAR(Engine::Time::time(), 0.1f, 1e-5f);
}

TEST(EnginePlayer, WallClockModeMeasuresTheFramesDeltas) {
  Engine::Player player({.fps = 100});
  player.Run(5);
  // The first frame counts as one period; the others as long as they took,
  // which pacing keeps at a period or more.
  EXPECT_GE(Engine::Time::unscaledTime(), 0.045f);
  EXPECT_LT(Engine::Time::unscaledTime(), 2.0f);
  EXPECT_GT(Engine::Time::deltaTime(), 0.0f);
}

}  // namespace
}  // namespace EngineTest
