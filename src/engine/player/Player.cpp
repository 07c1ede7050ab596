/*
 * Drives the engine frame by frame. Run paces the frames and RunFrame takes each through a fixed
 * order of phases: time and queued work, input, zero or more fixed steps, update, late update,
 * render, end of frame, destruction. One player may exist at a time, and its destructor shuts the
 * engine down if Run has not done so. Frame time comes from the clock or, with a fixed step set,
 * from the options.
 */
#include "engine/player/Player.h"

#include <stdexcept>
#include <thread>

#include "engine/android/AndroidRuntime.h"
#include "engine/camera/Camera.h"
#include "engine/device/Application.h"
#include "engine/core/BehaviourList.h"
#include "engine/input/Input.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Coroutine.h"
#include "engine/log/Debug.h"
#include "engine/core/Object.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/gui/GUI.h"
#include "engine/scene/SceneManager.h"
#include "engine/frame/Time.h"

namespace Engine {
namespace {

Player*& currentPlayer() {
  static Player* player = nullptr;
  return player;
}

}  // namespace

Player::Player(PlayerOptions options) : options_(options) {
  // Both checks precede the registration, so a refused player is never left behind as the current
  // one.
  if (currentPlayer() != nullptr) throw std::logic_error("only one Engine::Player may exist at a time");
  if (options_.fixedDt < 0) throw std::invalid_argument("the fixed frame step must not be negative");
  currentPlayer() = this;
  Debug::SetMainThread();
  // A rate the application already set wins over the option.
  if (Application::targetFrameRate() <= 0 && options_.fps > 0) Application::SetTargetFrameRate(options_.fps);
  guiPass_ = PlayerLoop::AddStep(FramePhase::Render, FrameStepOrder::GUI, "GUI", &GUI::RunPass);
  navigation_ = PlayerLoop::AddStep(FramePhase::Update, FrameStepOrder::NavMeshAgents, "nav-mesh agents",
                                    [] { NavMesh::UpdateAgents(); });
}

Player::~Player() {
  Shutdown();
  currentPlayer() = nullptr;
}

Player* Player::current() { return currentPlayer(); }

double Player::framePeriod() const {
  int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : options_.fps;
  return fps > 0 ? 1.0 / fps : 0.0;
}

// `unpaced` counts only together with a fixed step.
bool Player::paced() const { return !(options_.fixedDt > 0 && options_.unpaced) && framePeriod() > 0; }

double Player::NextDelta() {
  if (options_.fixedDt > 0) return options_.fixedDt;
  auto now = std::chrono::steady_clock::now();
  // The first frame has no predecessor to measure from, so it takes one period, 0.02 s at 50 fps.
  double delta = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count() : framePeriod();
  lastFrame_ = now;
  return delta;
}

void Player::RunFrame() {
  if (inFrame_) throw std::logic_error("Player::RunFrame called from inside a frame");
  inFrame_ = true;
  PlayerLoop::RunPhase(FramePhase::Time, [this] {
    Time::BeginFrame(NextDelta(), options_.fixedDt == 0);
    BehaviourList::BeginFrame();
    Debug::DeliverQueued();
    AndroidRuntime::RunUiThreadTasks();
    AndroidRuntime::DeliverMessages();
    SceneManager::CompletePendingLoads();
  });
  PlayerLoop::RunPhase(FramePhase::Input, [] { Input::ReadFrame(); });
  for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
    Time::BeginFixedStep();
    PlayerLoop::RunPhase(FramePhase::FixedUpdate, [] {
      // Starts run here as well as in the update phase, since a fixed step comes earlier in the
      // frame.
      BehaviourList::RunStarts();
      BehaviourList::RunFixedUpdates();
      // Runs after the fixed updates, so that their moves are seen by this step's messages.
      Physics::Simulate();
      Coroutine::ResumeAfterFixedUpdate();
    });
    Time::EndFixedStep();
  }
  PlayerLoop::RunPhase(FramePhase::Update, [] {
    BehaviourList::RunStarts();
    BehaviourList::RunUpdates();
    Coroutine::ResumeInUpdate();
  });
  PlayerLoop::RunPhase(FramePhase::LateUpdate, [] { BehaviourList::RunLateUpdates(); });
  PlayerLoop::RunPhase(FramePhase::Render, [] { Camera::RenderAll(); });
  PlayerLoop::RunPhase(FramePhase::EndOfFrame, [] { Coroutine::ResumeAtEndOfFrame(); });
  PlayerLoop::RunPhase(FramePhase::Destroy, [] { Object::DestroyPending(); });
  BehaviourList::EndFrame();
  inFrame_ = false;
}

void Player::Run(std::optional<long> maxFrames) {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  for (long frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
    if (Application::isQuitting()) break;
    if (paced()) {
      std::this_thread::sleep_until(next);
      auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(framePeriod()));
      // At 50 fps, a 70 ms frame begun at 0 leaves `next` at 40 ms here; 70 is past 40 + 20, so
      // `next` restarts at 70.
      next += period;
      // After a long frame, start pacing afresh instead of racing to catch up.
      if (clock::now() > next + period) next = clock::now();
    }
    RunFrame();
  }
  // Stopping at maxFrames leaves the engine up, so Run can be called again.
  if (Application::isQuitting()) Shutdown();
}

void Player::Shutdown() {
  // Reached from Run and from the destructor; the second call does nothing.
  if (std::exchange(shutDown_, true)) return;
  // Quit callbacks come first, while the scenes are still loaded.
  BehaviourList::OnApplicationQuit();
  Application::NotifyQuit();
  Coroutine::StopAll();
  SceneManager::UnloadAll();
  Object::DestroyPending();
}

}  // namespace Engine
