/*
 * Wraps the tween layer for scripts by turning script callbacks into the typed setters and hooks
 * it expects. The value tweens box each interpolated value as a Variant for the update callback,
 * while TweenMove drives a transform directly and passes the tween itself. The four creating
 * methods end in Finish, which attaches the completion callback and returns the tween.
 * ChangeTweenMove later redirects a tween that TweenMove returned.
 */
#include "game/effects/TweenUtility.h"

#include <stdexcept>
#include <utility>

#include "reflect/Handle.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {

namespace {

Tween::Tweener* Finish(Tween::Tweener* tween, TweenUtility::CompleteCallback complete) {
  // An empty callback is not registered, because calling an empty std::function throws
  // std::bad_function_call.
  if (complete) tween->OnComplete(std::move(complete));
  return tween;
}

}  // namespace

Tween::Tweener* TweenUtility::TweenFloatValue(float startValue, UpdateCallback update, float EndValue, float time,
                                              CompleteCallback complete) {
  std::function<void(float)> setter;
  // The wrapper is built just for a real callback; otherwise the setter stays empty, where a
  // wrapper would throw on its first call.
  if (update) setter = [update = std::move(update)](float v) { update(Reflect::Variant(v)); };
  Tween::Tweener* tween = Tween::TweenManager::ToFloat(startValue, EndValue, time, std::move(setter));
  tween->SetEase(Tween::Ease::Linear);
  return Finish(tween, std::move(complete));
}

// No ease is set here or in TweenIntValue, unlike TweenFloatValue, so changing the tween layer's
// default alters these two.
Tween::Tweener* TweenUtility::TweenVector3Value(const Engine::Vector3& startValue, UpdateCallback update,
                                                const Engine::Vector3& EndValue, float time,
                                                CompleteCallback complete) {
  std::function<void(const Engine::Vector3&)> setter;
  if (update)
    setter = [update = std::move(update)](const Engine::Vector3& v) {
      update(Reflect::Convert<Engine::Vector3>::To(v));
    };
  return Finish(Tween::TweenManager::ToVector3(startValue, EndValue, time, std::move(setter)), std::move(complete));
}

Tween::Tweener* TweenUtility::TweenIntValue(int startValue, UpdateCallback update, int EndValue, float time,
                                            CompleteCallback complete) {
  std::function<void(int)> setter;
  if (update) setter = [update = std::move(update)](int v) { update(Reflect::Variant(v)); };
  return Finish(Tween::TweenManager::ToInt(startValue, EndValue, time, std::move(setter)),
                std::move(complete));
}

Tween::Tweener* TweenUtility::TweenMove(Engine::Transform* transform, UpdateCallback update,
                                        const Engine::Vector3& TargetPos, float duration, CompleteCallback complete) {
  if (transform == nullptr) throw std::invalid_argument("TweenMove: no transform");
  Tween::Tweener* tween = Tween::TweenManager::Move(transform, TargetPos, duration);
  // Being speed based makes `duration` a rate: a target 10 units away with a duration of 5 is
  // reached in 2 seconds, not 5.
  tween->SetSpeedBased(true)->SetEase(Tween::Ease::Linear);
  // The callback is stored in the very tween it reports, so it holds a handle, resolved at each
  // update, not a raw pointer.
  if (update)
    tween->OnUpdate([update = std::move(update), self = Reflect::Handle<Tween::Tweener>(tween)] {
      update(Reflect::Convert<Tween::Tweener*>::To(self.Get()));
    });
  return Finish(tween, std::move(complete));
}

void TweenUtility::ChangeTweenMove(Tween::Tweener* tween, const Engine::Vector3& TargetPos, float duration) {
  if (tween == nullptr) throw std::invalid_argument("ChangeTweenMove: no tween");
  // Passing true makes the object's present position the new start, so the move continues without
  // jumping back to its old starting point.
  tween->ChangeEndValue(TargetPos, true);
  tween->ChangeDuration(duration);
}

void TweenUtility::Bind(Reflect::ClassBuilder<TweenUtility>& b) {
  using Self = TweenUtility;
  // Only `complete` has a default, so scripts may leave it out but must pass something for
  // `update`.
  b.StaticMethod("TweenFloatValue", &Self::TweenFloatValue,
                 {"startValue", "update", "EndValue", "time", {"complete", nullptr}})
      .StaticMethod("TweenVector3Value", &Self::TweenVector3Value,
                    {"startValue", "update", "EndValue", "time", {"complete", nullptr}})
      .StaticMethod("TweenIntValue", &Self::TweenIntValue,
                    {"startValue", "update", "EndValue", "time", {"complete", nullptr}})
      .StaticMethod("TweenMove", &Self::TweenMove, {"transform", "update", "TargetPos", "duration", {"complete", nullptr}})
      .StaticMethod("ChangeTweenMove", &Self::ChangeTweenMove, {"tween", "TargetPos", "duration"});
}

}  // namespace Game::Runtime
