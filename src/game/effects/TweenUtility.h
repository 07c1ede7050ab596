#pragma once
// Tween shortcuts for scripts: a start value, an end value, a time and two
// optional callbacks, without the tween layer's getters and setters. Each
// returns the running tween, which the scripts may kill, pause or change.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Variant.h"
#include "tween/Tweener.h"

namespace Game::Runtime {

class TweenUtility {
 public:
  using UpdateCallback = std::function<void(const Reflect::Variant& value)>;
  using CompleteCallback = std::function<void()>;

  // Linear; the update callback gets each value as a number.
  static Tween::Tweener* TweenFloatValue(float startValue, UpdateCallback update, float EndValue, float time,
                                         CompleteCallback complete);
  // The tween layer's default ease.
  static Tween::Tweener* TweenVector3Value(const Engine::Vector3& startValue, UpdateCallback update,
                                           const Engine::Vector3& EndValue, float time, CompleteCallback complete);
  static Tween::Tweener* TweenIntValue(int startValue, UpdateCallback update, int EndValue, float time,
                                       CompleteCallback complete);
  // Moves the transform's world position at `duration` units a second
  // (linear); the update callback gets the tween itself. Throws
  // std::invalid_argument for a null transform.
  static Tween::Tweener* TweenMove(Engine::Transform* transform, UpdateCallback update,
                                   const Engine::Vector3& TargetPos, float duration, CompleteCallback complete);
  // Sends a move on from where its object is now to a new target at a new
  // speed. Throws std::invalid_argument for a null tween.
  static void ChangeTweenMove(Tween::Tweener* tween, const Engine::Vector3& TargetPos, float duration);

  static void Bind(Reflect::ClassBuilder<TweenUtility>& b);
};

}  // namespace Game::Runtime
