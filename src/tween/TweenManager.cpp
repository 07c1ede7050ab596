#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"

namespace Tween {

namespace {

struct Tweens {
  std::vector<std::unique_ptr<Tweener>> running;
  Engine::FrameStep step;
};

Tweens& State() {
  static Tweens state;
  return state;
}

}  // namespace

Tweener* TweenManager::ToFloat(float from, float to, float duration, std::function<void(float)> setter) {
  std::unique_ptr<Tweener> tween(new Tweener(Tweener::Kind::Float, {from, 0, 0}, {to, 0, 0}, duration));
  tween->scalarSetter_ = std::move(setter);
  return Add(std::move(tween));
}

Tweener* TweenManager::ToInt(int from, int to, float duration, std::function<void(int)> setter) {
  std::unique_ptr<Tweener> tween(new Tweener(Tweener::Kind::Int, {static_cast<float>(from), 0, 0},
                                             {static_cast<float>(to), 0, 0}, duration));
  if (setter) tween->scalarSetter_ = [set = std::move(setter)](float v) { set(static_cast<int>(std::lround(v))); };
  return Add(std::move(tween));
}

Tweener* TweenManager::ToVector3(const Engine::Vector3& from, const Engine::Vector3& to, float duration,
                                 std::function<void(const Engine::Vector3&)> setter) {
  std::unique_ptr<Tweener> tween(new Tweener(Tweener::Kind::Vector, from, to, duration));
  tween->vectorSetter_ = std::move(setter);
  return Add(std::move(tween));
}

Tweener* TweenManager::Move(Engine::Transform* transform, const Engine::Vector3& to, float duration) {
  if (transform == nullptr) throw std::invalid_argument("Move: the transform is null");
  return StartTransform(Tweener::Kind::Position, transform, transform->position(), to, duration, "Move");
}

Tweener* TweenManager::RotateY(Engine::Transform* transform, float yaw, float duration) {
  if (transform == nullptr) throw std::invalid_argument("RotateY: the transform is null");
  return StartTransform(Tweener::Kind::Yaw, transform, {transform->eulerAngles().y, 0, 0}, {yaw, 0, 0}, duration,
                   "RotateY");
}

Tweener* TweenManager::TurnTowards(Engine::Transform* transform, const Engine::Vector3& point, float duration) {
  if (transform == nullptr) throw std::invalid_argument("TurnTowards: the transform is null");
  const float yaw = transform->eulerAngles().y;
  const Engine::Vector3 to = point - transform->position();
  // Left-handed, y up: yaw 0 faces +z and a positive yaw turns towards +x.
  const bool level = std::fabs(to.x) < 1e-6f && std::fabs(to.z) < 1e-6f;
  const float facing = level ? yaw : std::atan2(to.x, to.z) * 180.0f / 3.14159265358979f;
  return StartTransform(Tweener::Kind::Yaw, transform, {yaw, 0, 0}, {facing, 0, 0}, duration, "TurnTowards");
}

Tweener* TweenManager::StartTransform(Tweener::Kind kind, Engine::Transform* transform, const Engine::Vector3& from,
                                 const Engine::Vector3& to, float duration, const char* operation) {
  if (!(duration >= 0))
    throw std::invalid_argument(std::string(operation) + ": tween duration must not be negative, got " +
                                std::to_string(duration));
  std::unique_ptr<Tweener> tween(new Tweener(kind, from, to, duration));
  tween->transform_ = transform;
  tween->SetTarget(transform);
  return Add(std::move(tween));
}

Tweener* TweenManager::Add(std::unique_ptr<Tweener> tween) {
  Tweens& state = State();
  if (!state.step.active()) {
    state.step = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Tweens,
                                             "Tween.TweenManager",
                                             [] { Advance(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime()); });
  }
  state.running.push_back(std::move(tween));
  return state.running.back().get();
}

int TweenManager::KillAll(bool complete) {
  int ended = 0;
  // By index: a completion callback may start new tweens, which are not ended.
  std::vector<std::unique_ptr<Tweener>>& running = State().running;
  for (std::size_t i = 0, n = running.size(); i < n; ++i) {
    if (!running[i]->IsActive()) continue;
    running[i]->Kill(complete);
    ++ended;
  }
  return ended;
}

int TweenManager::Count() {
  const auto& running = State().running;
  return static_cast<int>(std::count_if(running.begin(), running.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
  std::vector<std::unique_ptr<Tweener>>& running = State().running;
  bool ended = false;
  // By index and up to the count at the start: callbacks may start tweens,
  // which move the vector and wait for the next frame.
  for (std::size_t i = 0, n = running.size(); i < n; ++i) ended |= !running[i]->Advance(scaledDelta, unscaledDelta);
  // A tween ended outside this loop (killed by a callback of a tween before
  // it, or between frames) reports it in the next step's loop.
  if (!ended) return;
  std::erase_if(running, [](const std::unique_ptr<Tweener>& t) { return !t->IsActive(); });
}

void TweenManager::Bind(Reflect::ClassBuilder<TweenManager>& b) {
  using Self = TweenManager;
  b.StaticMethod("ToFloat", &Self::ToFloat, {"from", "to", "duration", {"setter", nullptr}})
      .StaticMethod("ToInt", &Self::ToInt, {"from", "to", "duration", {"setter", nullptr}})
      .StaticMethod("ToVector3", &Self::ToVector3, {"from", "to", "duration", {"setter", nullptr}})
      .StaticMethod("Move", &Self::Move, {"transform", "to", "duration"})
      .StaticMethod("RotateY", &Self::RotateY, {"transform", "yaw", "duration"})
      .StaticMethod("TurnTowards", &Self::TurnTowards, {"transform", "point", "duration"})
      .StaticMethod("KillAll", &Self::KillAll, {{"complete", false}})
      .StaticMethod("Count", &Self::Count);
}

}  // namespace Tween
