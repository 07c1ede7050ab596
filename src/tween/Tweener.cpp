#include "tween/Tweener.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"

namespace Tween {

namespace {

float Distance(Tweener::Kind kind, const Engine::Vector3& a, const Engine::Vector3& b) {
  if (kind == Tweener::Kind::Vector || kind == Tweener::Kind::Position) return Engine::Vector3Math::Distance(a, b);
  return std::fabs(b.x - a.x);
}

void RequireDuration(float durationOrSpeed, bool speedBased) {
  if (speedBased ? !(durationOrSpeed > 0) : !(durationOrSpeed >= 0))
    throw std::invalid_argument(speedBased ? "tween speed must be above zero, got " + std::to_string(durationOrSpeed)
                                           : "tween duration must not be negative, got " + std::to_string(durationOrSpeed));
}

}  // namespace

Tweener::Tweener(Kind kind, const Engine::Vector3& start, const Engine::Vector3& end, float duration)
    : kind_(kind), duration_(duration), start_(start), end_(end), durationOrSpeed_(duration) {
  RequireDuration(duration, false);
  if (kind_ == Kind::Yaw) WrapYawEnd();
}

Tweener::~Tweener() = default;

Tweener* Tweener::SetEase(Ease ease) {
  ease_ = ease;
  return this;
}

Tweener* Tweener::SetSpeedBased(bool speedBased) {
  RequireDuration(durationOrSpeed_, speedBased);
  speedBased_ = speedBased;
  UpdateDuration();
  return this;
}

Tweener* Tweener::SetIgnoreTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return this;
}

Tweener* Tweener::SetTarget(Engine::Object* target) {
  hasTarget_ = target != nullptr;
  target_ = target;
  return this;
}

Tweener* Tweener::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return this;
}

Tweener* Tweener::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

void Tweener::Kill(bool complete) {
  if (ended_) return;
  if (complete) {
    Complete();
    return;
  }
  ended_ = true;
}

void Tweener::Complete() {
  if (ended_) return;
  // Ended first: a callback that kills or completes the tween again changes nothing.
  ended_ = true;
  if (TargetGone()) return;
  Set(end_);
  elapsed_ = duration_;
  CallUpdate();
  CallComplete();
}

void Tweener::Pause() { playing_ = false; }

void Tweener::Play() { playing_ = true; }

void Tweener::ChangeEndValue(float value, bool snapStartValue) {
  ChangeEndValue(Engine::Vector3(value, 0, 0), snapStartValue);
}

void Tweener::ChangeEndValue(const Engine::Vector3& value, bool snapStartValue) {
  if (ended_) return;
  const Engine::Vector3 now = CurrentValue();
  end_ = (kind_ == Kind::Vector || kind_ == Kind::Position) ? value : Engine::Vector3(value.x, 0, 0);
  if (snapStartValue) {
    start_ = now;
    elapsed_ = 0;
  }
  if (kind_ == Kind::Yaw) WrapYawEnd();
  UpdateDuration();
}

void Tweener::ChangeDuration(float durationOrSpeed) {
  RequireDuration(durationOrSpeed, speedBased_);
  durationOrSpeed_ = durationOrSpeed;
  UpdateDuration();
}

bool Tweener::Advance(float scaledDelta, float unscaledDelta) {
  if (ended_) return false;
  if (TargetGone()) {
    ended_ = true;
    return false;
  }
  if (!playing_) return true;
  elapsed_ += ignoreTimeScale_ ? unscaledDelta : scaledDelta;
  // Within a microsecond: steps of 0.1 s end a 0.3 s tween in their third frame,
  // though 0.1f three times falls short of 0.3f.
  if (elapsed_ >= duration_ - 1e-6) {
    Complete();
    return false;
  }
  const float share = Evaluate(ease_, static_cast<float>(elapsed_ / duration_));
  // Float tweens, the common kind, go straight to their setter.
  if (kind_ == Kind::Float) {
    try {
      if (scalarSetter_) scalarSetter_(start_.x + (end_.x - start_.x) * share);
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
  } else {
    Apply(share);
  }
  if (onUpdate_) CallUpdate();
  return !ended_;
}

void Tweener::Apply(float share) {
  if (kind_ == Kind::Float || kind_ == Kind::Int || kind_ == Kind::Yaw)
    Set(Engine::Vector3(start_.x + (end_.x - start_.x) * share, 0, 0));
  else
    Set(start_ + (end_ - start_) * share);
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
  switch (kind_) {
    case Kind::Float:
    case Kind::Int:
      if (scalarSetter_) scalarSetter_(value.x);
      break;
    case Kind::Vector:
      if (vectorSetter_) vectorSetter_(value);
      break;
    case Kind::Position:
      if (Engine::Transform* t = transform_.Get()) t->SetPosition(value);
      break;
    case Kind::Yaw:
      if (Engine::Transform* t = transform_.Get()) {
        Engine::Vector3 euler = t->eulerAngles();
        euler.y = value.x;
        t->SetEulerAngles(euler);
      }
      break;
  }
}

Engine::Vector3 Tweener::CurrentValue() const {
  if (const Engine::Transform* t = transform_.Get()) {
    if (kind_ == Kind::Position) return t->position();
    if (kind_ == Kind::Yaw) return {t->eulerAngles().y, 0, 0};
  }
  const float share = duration_ > 0 ? Evaluate(ease_, static_cast<float>(elapsed_ / duration_)) : 0;
  return start_ + (end_ - start_) * share;
}

void Tweener::UpdateDuration() {
  duration_ = speedBased_ ? Distance(kind_, start_, end_) / durationOrSpeed_ : durationOrSpeed_;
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
  const float turn = std::remainder(end_.x - start_.x, 360.0f);
  end_.x = start_.x + turn;
}

void Tweener::Bind(Reflect::ClassBuilder<Tweener>& b) {
  using Self = Tweener;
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
      .Method("SetTarget", &Self::SetTarget, {"target"})
      .Method("OnUpdate", &Self::OnUpdate, {"callback"})
      .Method("OnComplete", &Self::OnComplete, {"callback"})
      .Property("IsActive", &Self::IsActive)
      .Property("IsPlaying", &Self::IsPlaying)
      .Property("Duration", &Self::Duration)
      .Property("Elapsed", &Self::Elapsed);
}

}  // namespace Tween
