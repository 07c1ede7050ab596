#pragma once
// One running tween: a value that goes from a start to an end value along an
// ease, over a duration (or at a speed: the duration is then the distance
// divided by it), after an optional delay. It is owned by the tween manager,
// which advances it in the frame's tween step and, from the step after its
// end, keeps it for a later tween: its callbacks are gone and every handle
// to it reads null from then on.
//
// A tween ends by completing (the end value is set, then the update and the
// completion callbacks run), by Kill(false) (nothing more is called) or when
// its target is gone (nothing more is called either). Transform tweens have
// their transform as target; any tween may be given one with SetTarget.
//
// What a frame reads of a tween lives in the manager's contiguous track
// list; the tweener keeps its place there and what only callbacks and
// settings need.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "tween/Ease.h"

namespace Tween {

struct TweenTrack;

class Tweener final : public Reflect::Object {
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
  // Waits `seconds` (not negative) of the tween's time before it starts; a
  // transform tween then reads its start again when the delay is over (as
  // TweenManager::ToFloatFrom and ToVector3From tweens always read theirs
  // when they start). Only a tween that has not run yet takes a delay; on
  // one that has, it changes nothing.
  Tweener* SetDelay(float seconds);
  // The tween ends without calling back once `target` is gone: deleted, or
  // its handles dropped. Null: no target.
  Tweener* SetTarget(Reflect::Object* target);
  Tweener* OnUpdate(std::function<void()> callback);
  Tweener* OnComplete(std::function<void()> callback);
  // An object that goes with the tween, such as a higher layer's face of it:
  // its handles read null with the tween's. It stays with the tweener when
  // the manager keeps it for a later tween, which may take it up again.
  Reflect::Object* companion() const { return companion_.get(); }
  void SetCompanion(std::unique_ptr<Reflect::Object> companion) { companion_ = std::move(companion); }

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

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsSpeedBased() const { return speedBased_; }
  bool IgnoresTimeScale() const;
  Ease GetEase() const;
  Kind GetKind() const;
  // In seconds; for a speed-based tween, the distance at its speed.
  float Duration() const;
  // The time gone since the start, the delay not counted.
  float Elapsed() const;
  float Delay() const { return delay_; }
  const Engine::Vector3& StartValue() const;
  const Engine::Vector3& EndValue() const;

  static void Bind(Reflect::ClassBuilder<Tweener>& b);

 private:
  friend class TweenManager;
  explicit Tweener(std::uint32_t track) : track_(track) {}
  // What an ended tween leaves behind is dropped before it is kept for another.
  void Recycle();

  TweenTrack& Track() const;
  bool TargetGone() const;
  // What the tween step calls beyond a float's setter.
  void Apply(float share);
  void Set(const Engine::Vector3& value);
  void SetUnguarded(const Engine::Vector3& value);
  // The start of a tween that reads it, once its delay is over.
  void ReadStart();
  // Where the tween is now: the transform's for transform tweens, else the
  // value its time gone gives.
  Engine::Vector3 CurrentValue() const;
  void UpdateDuration();
  void CallUpdate();
  void CallComplete();
  // Yaw turns go the short way round: the end is moved to within 180 degrees of the start.
  void WrapYawEnd();

  std::uint32_t track_;  // kept current by the manager as ended tracks are dropped
  bool speedBased_ = false;
  float durationOrSpeed_ = 0;
  float delay_ = 0;
  std::function<void(const Engine::Vector3&)> vectorSetter_;
  std::function<float()> floatGetter_;
  std::function<Engine::Vector3()> vectorGetter_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  Reflect::Handle<Engine::Transform> transform_;
  std::unique_ptr<Reflect::Object> companion_;
};

}  // namespace Tween
