#pragma once
// The tween layer: tweens of floats, ints, vectors, transform positions and
// turns about the up axis, on the frame's scaled or unscaled time. The manager
// owns every tween and advances them once a frame in the Update phase's tween
// step (FrameStepOrder::Tweens), in the order they were started; a tween
// started by a callback during the step first advances in the next frame's.
// The step is registered with the first tween. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "reflect/ClassBuilder.h"
#include "tween/Tweener.h"

namespace Tween {

struct TweenTrack;

class TweenManager {
 public:
  // Value tweens call `setter` with each new value; a null setter is allowed
  // (the callbacks still run). A negative duration is refused
  // (std::invalid_argument), as is a null transform.
  static Tweener* ToFloat(float from, float to, float duration, std::function<void(float)> setter);
  static Tweener* ToInt(int from, int to, float duration, std::function<void(int)> setter);
  static Tweener* ToVector3(const Engine::Vector3& from, const Engine::Vector3& to, float duration,
                            std::function<void(const Engine::Vector3&)> setter);
  // Value tweens that start from what `getter` reads when they start: at
  // their first step, or once their delay is over (StartValue reads it at
  // once too), for values that something else may change meanwhile.
  static Tweener* ToFloatFrom(std::function<float()> getter, std::function<void(float)> setter, float to,
                              float duration);
  static Tweener* ToVector3From(std::function<Engine::Vector3()> getter,
                                std::function<void(const Engine::Vector3&)> setter, const Engine::Vector3& to,
                                float duration);
  // The transform's world position, from where it is now to `to`.
  static Tweener* Move(Engine::Transform* transform, const Engine::Vector3& to, float duration);
  // Turns the transform about the world's up axis, the short way round, until
  // its yaw is `yaw` degrees.
  static Tweener* RotateY(Engine::Transform* transform, float yaw, float duration);
  // Turns the transform about the world's up axis until it faces `point` (its
  // height ignored); a point straight above or below leaves the yaw as it is.
  static Tweener* TurnTowards(Engine::Transform* transform, const Engine::Vector3& point, float duration);

  // Ends every tween (see Tweener::Kill); the number ended.
  static int KillAll(bool complete);
  // Tweens that have not ended.
  static int Count();
  // The tween step's work, given the frame's deltas; ended tweens are deleted.
  static void Advance(float scaledDelta, float unscaledDelta);

  static void Bind(Reflect::ClassBuilder<TweenManager>& b);

 private:
  friend class Tweener;
  static Tweener* Start(Tweener::Kind kind, const Engine::Vector3& from, const Engine::Vector3& to, float duration,
                        const char* operation);
  static Tweener* StartTransform(Tweener::Kind kind, Engine::Transform* transform, const Engine::Vector3& from,
                                 const Engine::Vector3& to, float duration, const char* operation);
  static TweenTrack& TrackAt(std::uint32_t index);
  // The tracks started while the others could not move join them.
  static void JoinIncoming();
  // Drops ended tracks (deleting their tweeners), keeping the order of the rest.
  static void DropEnded();
  // Calls a float or int tween's setter, which may start tweens meanwhile.
  static void CallSetter(std::uint32_t index, float value);
};

}  // namespace Tween
