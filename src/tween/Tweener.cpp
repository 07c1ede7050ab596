/*
 * Lets callers steer one running tween and carries out its effects. What the step reads each frame
 * lives in the manager's track, reached through track_; callbacks, getters, the vector setter and
 * the transform stay in the tweener. The manager's step calls ReadStart when a delay ends, Apply
 * for kinds other than Float, and Complete at the end. Apply and Complete both write through Set,
 * which keeps a failing setter from stopping the step.
 */
#include "tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "tween/TweenManager.h"
#include "tween/TweenTrack.h"

namespace Tween {

namespace {

float Distance(Tweener::Kind kind, const Engine::Vector3& a, const Engine::Vector3& b) {
  if (kind == Tweener::Kind::Vector || kind == Tweener::Kind::Position) return Engine::Vector3Math::Distance(a, b);
  // The other kinds keep their value in x alone.
  return std::fabs(b.x - a.x);
}

// The negated comparisons refuse NaN too. A speed of zero is refused because UpdateDuration
// divides by it, while a duration of zero is allowed.
void RequireDuration(float durationOrSpeed, bool speedBased) {
  if (speedBased ? !(durationOrSpeed > 0) : !(durationOrSpeed >= 0))
    throw std::invalid_argument(speedBased ? "tween speed must be above zero, got " + std::to_string(durationOrSpeed)
                                           : "tween duration must not be negative, got " + std::to_string(durationOrSpeed));
}

}  // namespace

Tweener::~Tweener() = default;

// The reference holds only until the track list changes, so code that runs a callback must look
// the track up again afterwards.
TweenTrack& Tweener::Track() const { return TweenManager::TrackAt(track_); }

// DropEnded calls this before the tweener goes to the idle list. Handles are dropped so that a
// holder of the ended tween reads null instead of steering the next tween to reuse this object.
// Clearing the functions frees what they captured.
void Tweener::Recycle() {
  DropHandles();
  if (companion_) companion_->DropHandles();
  speedBased_ = false;
  durationOrSpeed_ = 0;
  delay_ = 0;
  vectorSetter_ = nullptr;
  floatGetter_ = nullptr;
  vectorGetter_ = nullptr;
  onUpdate_ = nullptr;
  onComplete_ = nullptr;
  transform_ = nullptr;
}

Tweener* Tweener::SetEase(Ease ease) {
  Track().ease = ease;
  return this;
}

Tweener* Tweener::SetSpeedBased(bool speedBased) {
  // The stored number is checked in its new meaning before anything changes, so a throw leaves the
  // tween as it was.
  RequireDuration(durationOrSpeed_, speedBased);
  speedBased_ = speedBased;
  UpdateDuration();
  return this;
}

Tweener* Tweener::SetIgnoreTimeScale(bool ignore) {
  Track().Mark(TweenTrack::Unscaled, ignore);
  return this;
}

Tweener* Tweener::SetDelay(float seconds) {
  if (!(seconds >= 0)) throw std::invalid_argument("tween delay must not be negative, got " + std::to_string(seconds));
  TweenTrack& t = Track();
  // A new tween may already be marked Started with elapsed still 0, so it takes a delay; once time
  // has been added the call is ignored.
  if (t.Is(TweenTrack::Ended) || (t.Is(TweenTrack::Started) && t.elapsed > 0)) return this;
  delay_ = seconds;
  t.elapsed = -static_cast<double>(seconds);
  t.Mark(TweenTrack::Started, false);
  return this;
}

Tweener* Tweener::SetTarget(Reflect::Object* target) {
  TweenTrack& t = Track();
  t.Mark(TweenTrack::HasTarget, target != nullptr);
  t.target = target;
  // The step looks at the target again only when the release count differs from this one.
  t.targetSeenAt = Reflect::ObjectTable::ReleaseCount();
  return this;
}

Tweener* Tweener::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  Track().Mark(TweenTrack::HasUpdate, static_cast<bool>(onUpdate_));
  return this;
}

Tweener* Tweener::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

void Tweener::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    Complete();
    return;
  }
  // Only marked here, because Kill may run from a callback while the step walks the tracks;
  // DropEnded removes it later.
  Track().Mark(TweenTrack::Ended, true);
}

void Tweener::Complete() {
  TweenTrack& t = Track();
  if (t.Is(TweenTrack::Ended)) return;
  // Ended first: a callback that kills or completes the tween again changes nothing.
  t.Mark(TweenTrack::Ended, true);
  // With its target gone the tween ends silently: no end value is set and no callback runs.
  if (TargetGone()) return;
  t.Mark(TweenTrack::Started, true);
  t.elapsed = t.duration;
  // A copy: a setter that starts tweens may move the tracks.
  const Engine::Vector3 end = t.end;
  // From here on `t` may dangle. The end value is set first so that both callbacks find it in
  // place.
  Set(end);
  CallUpdate();
  CallComplete();
}

// A pause holds the delay as well, since the step skips the track before adding time.
void Tweener::Pause() { Track().Mark(TweenTrack::Playing, false); }

void Tweener::Play() { Track().Mark(TweenTrack::Playing, true); }

void Tweener::ChangeEndValue(float value, bool snapStartValue) {
  ChangeEndValue(Engine::Vector3(value, 0, 0), snapStartValue);
}

void Tweener::ChangeEndValue(const Engine::Vector3& value, bool snapStartValue) {
  TweenTrack& t = Track();
  if (t.Is(TweenTrack::Ended)) return;
  // Read before the end changes, since the value is worked out from the old end.
  const Engine::Vector3 now = CurrentValue();
  t.end = (t.kind == Kind::Vector || t.kind == Kind::Position) ? value : Engine::Vector3(value.x, 0, 0);
  // During its delay a tween has not left its start; one that reads its start reads it later.
  if (snapStartValue && t.Is(TweenTrack::Started)) {
    // Halfway through a linear 0 to 10, a new end of 20 continues from 5 over a full duration;
    // without the snap the value jumps from 5 to 10.
    t.start = now;
    t.elapsed = 0;
  }
  if (t.kind == Kind::Yaw) WrapYawEnd();
  UpdateDuration();
}

void Tweener::ChangeDuration(float durationOrSpeed) {
  RequireDuration(durationOrSpeed, speedBased_);
  durationOrSpeed_ = durationOrSpeed;
  // The elapsed time is kept: a tween 1.5 s in that is cut to 1 s completes at its next step.
  UpdateDuration();
}

bool Tweener::IsActive() const { return !Track().Is(TweenTrack::Ended); }

bool Tweener::IsPlaying() const {
  const TweenTrack& t = Track();
  return !t.Is(TweenTrack::Ended) && t.Is(TweenTrack::Playing);
}

bool Tweener::IgnoresTimeScale() const { return Track().Is(TweenTrack::Unscaled); }

Ease Tweener::GetEase() const { return Track().ease; }

Tweener::Kind Tweener::GetKind() const { return Track().kind; }

float Tweener::Duration() const { return Track().duration; }

float Tweener::Elapsed() const { return static_cast<float>(std::max(0.0, Track().elapsed)); }

const Engine::Vector3& Tweener::StartValue() const { return Track().start; }

const Engine::Vector3& Tweener::EndValue() const { return Track().end; }

bool Tweener::TargetGone() const {
  const TweenTrack& t = Track();
  return t.Is(TweenTrack::HasTarget) && t.target.IsNull();
}

void Tweener::Apply(float share) {
  const TweenTrack& t = Track();
  if (t.kind == Kind::Float || t.kind == Kind::Int || t.kind == Kind::Yaw)
    Set(Engine::Vector3(t.start.x + (t.end.x - t.start.x) * share, 0, 0));
  else
    Set(t.start + (t.end - t.start) * share);
}

void Tweener::Set(const Engine::Vector3& value) {
  // A failing setter (a script's) is logged as a failing callback is.
  try {
    SetUnguarded(value);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

void Tweener::SetUnguarded(const Engine::Vector3& value) {
  switch (Track().kind) {
    case Kind::Float:
    case Kind::Int:
      TweenManager::CallSetter(track_, value.x);
      break;
    case Kind::Vector:
      if (vectorSetter_) vectorSetter_(value);
      break;
    case Kind::Position:
      if (Engine::Transform* t = transform_.Get()) t->SetPosition(value);
      break;
    case Kind::Yaw:
      // SetTarget can replace the transform as the target, so the tween may outlive it; then
      // nothing is written.
      if (Engine::Transform* t = transform_.Get()) {
        Engine::Vector3 euler = t->eulerAngles();
        // Only y is replaced, so the other two angles keep whatever they hold now.
        euler.y = value.x;
        t->SetEulerAngles(euler);
      }
      break;
  }
}

void Tweener::ReadStart() {
  Engine::Vector3 start = Track().start;
  try {
    if (const Engine::Transform* t = transform_.Get()) {
      if (Track().kind == Kind::Position) start = t->position();
      if (Track().kind == Kind::Yaw) start = {t->eulerAngles().y, 0, 0};
    } else if (floatGetter_) {
      start = {floatGetter_(), 0, 0};
    } else if (vectorGetter_) {
      start = vectorGetter_();
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  // Looked up only now because a getter may start tweens and move the tracks. If it threw, the
  // earlier start stands. The yaw end and a speed-based duration both depend on the start, so they
  // are worked out again, in that order.
  TweenTrack& t = Track();
  t.start = start;
  if (t.kind == Kind::Yaw) WrapYawEnd();
  UpdateDuration();
}

// Transform kinds report where the transform really is, including moves made by other code; value
// kinds are computed from the curve.
Engine::Vector3 Tweener::CurrentValue() const {
  const TweenTrack& track = Track();
  if (const Engine::Transform* t = transform_.Get()) {
    if (track.kind == Kind::Position) return t->position();
    if (track.kind == Kind::Yaw) return {t->eulerAngles().y, 0, 0};
  }
  // Share 0 covers the delay, when elapsed is negative, and avoids dividing by a zero duration.
  const float share =
      track.duration > 0 && track.elapsed > 0 ? Evaluate(track.ease, static_cast<float>(track.elapsed / track.duration)) : 0;
  return track.start + (track.end - track.start) * share;
}

void Tweener::UpdateDuration() {
  TweenTrack& t = Track();
  // At speed 5 a way of 10 takes 2 s. This must run again whenever the start, the end or the
  // number changes.
  t.duration = speedBased_ ? Distance(t.kind, t.start, t.end) / durationOrSpeed_ : durationOrSpeed_;
}

void Tweener::CallUpdate() {
  if (!onUpdate_) return;
  // A failing callback costs its own tween nothing more than this call, and
  // the other tweens nothing at all.
  try {
    onUpdate_();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

void Tweener::CallComplete() {
  if (!onComplete_) return;
  try {
    onComplete_();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

void Tweener::WrapYawEnd() {
  TweenTrack& t = Track();
  // The remainder lies within -180 to 180, which gives the short way round: from 350 to 10 the
  // difference of -340 becomes 20, so the end is stored as 370. Wrapping again changes nothing.
  const float turn = std::remainder(t.end.x - t.start.x, 360.0f);
  t.end.x = t.start.x + turn;
}

void Tweener::Bind(Reflect::ClassBuilder<Tweener>& b) {
  using Self = Tweener;
  // ChangeEndValue is bound twice under one name, and the casts pick the overload, since its bare
  // address would be ambiguous.
  b.Method("Kill", &Self::Kill, {{"complete", false}})
      .Method("Complete", &Self::Complete)
      .Method("Pause", &Self::Pause)
      .Method("Play", &Self::Play)
      .Method("ChangeEndValue", static_cast<void (Self::*)(float, bool)>(&Self::ChangeEndValue),
              {"value", {"snapStartValue", false}})
      .Method("ChangeEndValue", static_cast<void (Self::*)(const Engine::Vector3&, bool)>(&Self::ChangeEndValue),
              {"value", {"snapStartValue", false}})
      .Method("ChangeDuration", &Self::ChangeDuration, {"durationOrSpeed"})
      .Method("SetEase", &Self::SetEase, {"ease"})
      .Method("SetSpeedBased", &Self::SetSpeedBased, {{"speedBased", true}})
      .Method("SetIgnoreTimeScale", &Self::SetIgnoreTimeScale, {{"ignore", true}})
      .Method("SetDelay", &Self::SetDelay, {"seconds"})
      .Method("SetTarget", &Self::SetTarget, {"target"})
      .Method("OnUpdate", &Self::OnUpdate, {"callback"})
      .Method("OnComplete", &Self::OnComplete, {"callback"})
      .Property("IsActive", &Self::IsActive)
      .Property("IsPlaying", &Self::IsPlaying)
      .Property("Duration", &Self::Duration)
      .Property("Elapsed", &Self::Elapsed)
      .Property("Delay", &Self::Delay);
}

}  // namespace Tween
