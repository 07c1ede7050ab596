#pragma once
// One running tween: a value that goes from a start to an end value along an
// ease, over a duration (or at a speed: the duration is then the distance
// divided by it). It is owned by the tween manager, which advances it in the
// frame's tween step and deletes it once it has ended; everyone else holds a
// handle, which reads null from the step after the end.
//
// A tween ends by completing (the end value is set, then the update and the
// completion callbacks run), by Kill(false) (nothing more is called) or when
// its target is destroyed (nothing more is called either). Transform tweens
// have their transform as target; any tween may be given one with SetTarget.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "tween/Ease.h"

namespace Tween {

// Cache-line aligned: the fields a frame reads fill the first line, the
// setter and the update callback the second.
class alignas(64) Tweener final : public Reflect::Object {
  REFLECT_CLASS(Tweener, Reflect::Object)

 public:
  // What the tween drives. Float and Int values sit in the x of the vectors;
  // Yaw is the angle about the world's up axis in degrees.
  enum class Kind : std::uint8_t { Float, Int, Vector, Position, Yaw };

  ~Tweener() override;

  // Settings; each returns the tween, so they chain.
  Tweener* SetEase(Ease ease);
  // The duration given becomes a speed in units (degrees for turns) per
  // second; it must be above zero.
  Tweener* SetSpeedBased(bool speedBased);
  // Unscaled tweens run on real time: on through a time scale of zero.
  Tweener* SetIgnoreTimeScale(bool ignore);
  // The tween ends without calling back once `target` is destroyed.
  Tweener* SetTarget(Engine::Object* target);
  Tweener* OnUpdate(std::function<void()> callback);
  Tweener* OnComplete(std::function<void()> callback);

  // Ends the tween; with `complete`, as Complete does.
  void Kill(bool complete);
  // Sets the end value, calls the update and completion callbacks, and ends.
  void Complete();
  void Pause();
  void Play();
  // A new end value. With `snapStartValue` the tween starts again from its
  // current value and runs its whole duration (or, speed-based, the new
  // distance at its speed); without, it keeps its start and its time gone.
  void ChangeEndValue(float value, bool snapStartValue);
  void ChangeEndValue(const Engine::Vector3& value, bool snapStartValue);
  // A new duration, or a new speed for a speed-based tween; the time gone is kept.
  void ChangeDuration(float durationOrSpeed);

  bool IsActive() const { return !ended_; }
  bool IsPlaying() const { return !ended_ && playing_; }
  bool IsSpeedBased() const { return speedBased_; }
  bool IgnoresTimeScale() const { return ignoreTimeScale_; }
  Ease GetEase() const { return ease_; }
  Kind GetKind() const { return kind_; }
  // In seconds; for a speed-based tween, the distance at its speed.
  float Duration() const { return duration_; }
  float Elapsed() const { return static_cast<float>(elapsed_); }
  const Engine::Vector3& StartValue() const { return start_; }
  const Engine::Vector3& EndValue() const { return end_; }

  static void Bind(Reflect::ClassBuilder<Tweener>& b);

 private:
  friend class TweenManager;
  Tweener(Kind kind, const Engine::Vector3& start, const Engine::Vector3& end, float duration);

  // One frame of the tween step; false once the tween has ended.
  bool Advance(float scaledDelta, float unscaledDelta);
  bool TargetGone() const { return hasTarget_ && target_.IsNull(); }
  void Apply(float share);
  void Set(const Engine::Vector3& value);
  void SetUnguarded(const Engine::Vector3& value);
  // Where the tween is now: the transform's for transform tweens, else the
  // value its time gone gives.
  Engine::Vector3 CurrentValue() const;
  void UpdateDuration();
  void CallUpdate();
  void CallComplete();
  // Yaw turns go the short way round: the end is moved to within 180 degrees of the start.
  void WrapYawEnd();

  bool ended_ = false;
  bool playing_ = true;
  bool hasTarget_ = false;
  bool ignoreTimeScale_ = false;
  Kind kind_;
  Ease ease_ = kDefaultEase;
  double elapsed_ = 0;  // double: fixed steps add up to their duration exactly
  float duration_;
  Engine::Vector3 start_;
  Engine::Vector3 end_;
  std::function<void(float)> scalarSetter_;  // Float and Int (an int setter is wrapped)
  std::function<void()> onUpdate_;
  std::function<void(const Engine::Vector3&)> vectorSetter_;
  Reflect::Handle<Engine::Object> target_;
  Reflect::Handle<Engine::Transform> transform_;
  float durationOrSpeed_;
  bool speedBased_ = false;
  std::function<void()> onComplete_;
};

}  // namespace Tween
