#pragma once
// A UI tween: moves, moves in y, scales or fades one object from where it is
// when it starts to an end value over a duration (after a delay), with an ease
// (QuadOut unless set), then calls its completion. It is the UI's face of a
// tween of the tween layer, which advances it in the frame's tween step on
// unscaled time and ends it without calling back once its object is disposed;
// it lives as long as that tween, and its handles read null with the tween's.
#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"
#include "uikit/EaseType.h"

namespace Reflect {
class Callable;
}

namespace Tween {
class Tweener;
}

namespace UIKit {

class GObject;

class GTweener : public Reflect::Object {
  REFLECT_CLASS(GTweener, Reflect::Object)
 public:
  enum class Property { XY, Y, Scale, Alpha };

  // A negative delay counts as none.
  GTweener* SetDelay(float seconds);
  GTweener* SetEase(EaseType ease);
  GTweener* OnComplete(std::function<void()> callback);
  GTweener* OnCompleteScript(std::shared_ptr<Reflect::Callable> callback);
  // Ends now; with `complete` the object takes the end value and the completion is called.
  void Kill(bool complete = false);
  bool finished() const;
  GObject* target() const { return target_.Get(); }
  // The tween layer's tween behind it; null once it has ended and gone.
  Tween::Tweener* tween() const;

  // Starts a tween of `target` (a negative duration counts as none).
  static GTweener* Start(GObject* target, Property property, Engine::Vector2 to, float duration);
  static GTweener* TweenMove(GObject* target, Engine::Vector2 to, float duration);
  static GTweener* TweenMoveY(GObject* target, float y, float duration);
  static GTweener* TweenScale(GObject* target, Engine::Vector2 to, float duration);
  static GTweener* TweenFade(GObject* target, float alpha, float duration);

  static void Bind(Reflect::ClassBuilder<GTweener>& b);

 private:
  GTweener() = default;

  Reflect::Handle<GObject> target_;
  Reflect::Handle<Tween::Tweener> tween_;
};

}  // namespace UIKit
