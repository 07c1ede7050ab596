#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame/FrameStep.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "reflect/ObjectTable.h"
#include "tween/TweenTrack.h"

namespace Tween {

namespace {

// A tweener's index with this bit set is its place among the incoming tracks.
constexpr std::uint32_t kIncoming = 0x80000000u;

struct Tweens {
  std::vector<TweenTrack> tracks;  // in start order
  // Tracks started while `tracks` must not move (during the step, or while a
  // setter stored in a track runs); they join at the next step, still in
  // start order.
  std::vector<TweenTrack> incoming;
  // Tweeners of ended tweens, for the next ones to start.
  std::vector<std::unique_ptr<Tweener>> idle;
  int busy = 0;
  Engine::FrameStep step;
};

Tweens& State() {
  // The object table first, so that it outlives the tweens left at exit, whose tweeners release their slots.
  [[maybe_unused]] static const std::size_t tableFirst = Reflect::ObjectTable::LiveCount();
  static Tweens state;
  return state;
}

class Busy {
 public:
  explicit Busy(Tweens& state) : state_(state) { ++state_.busy; }
  ~Busy() { --state_.busy; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  Tweens& state_;
};

void Require(float duration, const char* operation) {
  if (!(duration >= 0))
    throw std::invalid_argument(std::string(operation) + ": tween duration must not be negative, got " +
                                std::to_string(duration));
}

}  // namespace

void TweenManager::JoinIncoming() {
  Tweens& state = State();
  for (TweenTrack& t : state.incoming) {
    t.tweener->track_ = static_cast<std::uint32_t>(state.tracks.size());
    state.tracks.push_back(std::move(t));
  }
  state.incoming.clear();
}

void TweenManager::DropEnded() {
  Tweens& state = State();
  std::vector<TweenTrack>& tracks = state.tracks;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].Is(TweenTrack::Ended)) {
      tracks[i].scalarSetter = nullptr;
      tracks[i].tweener->Recycle();
      state.idle.push_back(std::move(tracks[i].tweener));
      continue;
    }
    if (kept != i) {
      tracks[kept] = std::move(tracks[i]);
      tracks[kept].tweener->track_ = static_cast<std::uint32_t>(kept);
    }
    ++kept;
  }
  tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(kept), tracks.end());
}

Tweener* TweenManager::ToFloat(float from, float to, float duration, std::function<void(float)> setter) {
  Tweener* tween = Start(Tweener::Kind::Float, {from, 0, 0}, {to, 0, 0}, duration, "ToFloat");
  tween->Track().scalarSetter = std::move(setter);
  return tween;
}

Tweener* TweenManager::ToInt(int from, int to, float duration, std::function<void(int)> setter) {
  Tweener* tween = Start(Tweener::Kind::Int, {static_cast<float>(from), 0, 0}, {static_cast<float>(to), 0, 0},
                         duration, "ToInt");
  if (setter)
    tween->Track().scalarSetter = [set = std::move(setter)](float v) { set(static_cast<int>(std::lround(v))); };
  return tween;
}

Tweener* TweenManager::ToVector3(const Engine::Vector3& from, const Engine::Vector3& to, float duration,
                                 std::function<void(const Engine::Vector3&)> setter) {
  Tweener* tween = Start(Tweener::Kind::Vector, from, to, duration, "ToVector3");
  tween->vectorSetter_ = std::move(setter);
  return tween;
}

Tweener* TweenManager::ToFloatFrom(std::function<float()> getter, std::function<void(float)> setter, float to,
                                   float duration) {
  if (!getter) throw std::invalid_argument("ToFloatFrom: the getter is null");
  Tweener* tween = ToFloat(0, to, duration, std::move(setter));
  tween->floatGetter_ = std::move(getter);
  tween->ReadStart();
  // Read again when it starts, at its first step.
  tween->Track().Mark(TweenTrack::ReadsStart, true);
  tween->Track().Mark(TweenTrack::Started, false);
  return tween;
}

Tweener* TweenManager::ToVector3From(std::function<Engine::Vector3()> getter,
                                     std::function<void(const Engine::Vector3&)> setter, const Engine::Vector3& to,
                                     float duration) {
  if (!getter) throw std::invalid_argument("ToVector3From: the getter is null");
  Tweener* tween = ToVector3({0, 0, 0}, to, duration, std::move(setter));
  tween->vectorGetter_ = std::move(getter);
  tween->ReadStart();
  // Read again when it starts, at its first step.
  tween->Track().Mark(TweenTrack::ReadsStart, true);
  tween->Track().Mark(TweenTrack::Started, false);
  return tween;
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
  Tweener* tween = Start(kind, from, to, duration, operation);
  tween->transform_ = transform;
  tween->Track().Mark(TweenTrack::ReadsStart, true);
  tween->SetTarget(transform);
  return tween;
}

Tweener* TweenManager::Start(Tweener::Kind kind, const Engine::Vector3& from, const Engine::Vector3& to,
                             float duration, const char* operation) {
  Require(duration, operation);
  Tweens& state = State();
  if (!state.step.active()) {
    state.step = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Tweens,
                                             "Tween.TweenManager",
                                             [] { Advance(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime()); });
  }
  const bool incoming = state.busy > 0 || !state.incoming.empty();
  std::vector<TweenTrack>& list = incoming ? state.incoming : state.tracks;
  const auto index = static_cast<std::uint32_t>(list.size()) | (incoming ? kIncoming : 0);
  TweenTrack& track = list.emplace_back();
  track.kind = kind;
  track.start = from;
  track.end = to;
  track.duration = duration;
  if (state.idle.empty()) {
    track.tweener.reset(new Tweener(index));
  } else {
    track.tweener = std::move(state.idle.back());
    state.idle.pop_back();
    track.tweener->track_ = index;
  }
  track.tweener->durationOrSpeed_ = duration;
  if (kind == Tweener::Kind::Yaw) track.tweener->WrapYawEnd();
  return track.tweener.get();
}

TweenTrack& TweenManager::TrackAt(std::uint32_t index) {
  Tweens& state = State();
  return (index & kIncoming) != 0 ? state.incoming[index & ~kIncoming] : state.tracks[index];
}

void TweenManager::CallSetter(std::uint32_t index, float value) {
  // While busy the tracks stay where they are and new ones are incoming.
  Busy busy(State());
  if ((index & kIncoming) == 0) {
    if (const std::function<void(float)>& set = TrackAt(index).scalarSetter) set(value);
    return;
  }
  // The incoming tracks may move while the setter starts tweens: it runs from outside them.
  std::function<void(float)> set = std::move(TrackAt(index).scalarSetter);
  if (!set) return;
  try {
    set(value);
  } catch (...) {
    TrackAt(index).scalarSetter = std::move(set);
    throw;
  }
  TrackAt(index).scalarSetter = std::move(set);
}

int TweenManager::KillAll(bool complete) {
  Tweens& state = State();
  int ended = 0;
  // By index and up to the counts at the start: a completion callback may
  // start new tweens, which are not ended.
  const std::size_t tracks = state.tracks.size(), incoming = state.incoming.size();
  for (std::size_t i = 0; i < tracks + incoming; ++i) {
    Tweener* tween = i < tracks ? state.tracks[i].tweener.get() : state.incoming[i - tracks].tweener.get();
    if (!tween->IsActive()) continue;
    tween->Kill(complete);
    ++ended;
  }
  return ended;
}

int TweenManager::Count() {
  const Tweens& state = State();
  auto active = [](const TweenTrack& t) { return !t.Is(TweenTrack::Ended); };
  return static_cast<int>(std::count_if(state.tracks.begin(), state.tracks.end(), active) +
                          std::count_if(state.incoming.begin(), state.incoming.end(), active));
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
  Tweens& state = State();
  if (state.busy > 0) return;
  JoinIncoming();
  Busy busy(state);
  bool ended = false;
  // Nothing moves the tracks while they are stepped: tweens started meanwhile
  // are incoming and first advance in the next frame.
  TweenTrack* const tracks = state.tracks.data();
  const std::size_t count = state.tracks.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenTrack& t = tracks[i];
    // Most tweens play and have no target: one test lets them by.
    constexpr std::uint8_t kChecked = TweenTrack::Ended | TweenTrack::HasTarget | TweenTrack::Playing;
    if ((t.flags & kChecked) != TweenTrack::Playing) {
      if (t.Is(TweenTrack::Ended)) {
        ended = true;
        continue;
      }
      if (t.Is(TweenTrack::HasTarget)) {
        const std::uint64_t releases = Reflect::ObjectTable::ReleaseCount();
        if (releases != t.targetSeenAt) {
          if (t.target.IsNull()) {
            t.Mark(TweenTrack::Ended, true);
            ended = true;
            continue;
          }
          t.targetSeenAt = releases;
        }
      }
      if (!t.Is(TweenTrack::Playing)) continue;
    }
    t.elapsed += t.Is(TweenTrack::Unscaled) ? unscaledDelta : scaledDelta;
    if (!t.Is(TweenTrack::Started)) {
      if (t.elapsed < -1e-6) continue;  // in its delay
      t.elapsed = std::max(t.elapsed, 0.0);
      t.Mark(TweenTrack::Started, true);
      if (t.Is(TweenTrack::ReadsStart)) t.tweener->ReadStart();
    }
    // Within a microsecond: steps of 0.1 s end a 0.3 s tween in their third frame,
    // though 0.1f three times falls short of 0.3f.
    if (t.elapsed >= t.duration - 1e-6) {
      t.tweener->Complete();
      ended = true;
      continue;
    }
    const float share = Evaluate(t.ease, static_cast<float>(t.elapsed / t.duration));
    // Float tweens, the common kind, go straight to their setter.
    if (t.kind == Tweener::Kind::Float) {
      if (t.scalarSetter) {
        try {
          t.scalarSetter(t.start.x + (t.end.x - t.start.x) * share);
        } catch (const std::exception& e) {
          Engine::Debug::LogException(e);
        }
      }
    } else {
      t.tweener->Apply(share);
    }
    if (t.Is(TweenTrack::HasUpdate)) t.tweener->CallUpdate();
    ended |= t.Is(TweenTrack::Ended);
  }
  // A tween ended outside this loop (killed by a callback of a tween before
  // it, or between frames) is dropped now if another ended in it, else in
  // the next step.
  if (ended) DropEnded();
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
