#pragma once
// A UI tween: moves, moves in y, scales or fades one object from where it is
// to an end value over a duration (after a delay), with an ease (QuadOut
// unless set), then calls its completion. The stage owns running tweens; one
// whose object was disposed ends without calling back.
#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "reflect/Handle.h"
#include "uikit/EaseType.h"
#include "uikit/UIAnimation.h"

namespace Reflect {
class Callable;
}

namespace UIKit {

class GObject;

class GTweener : public UIAnimation {
  REFLECT_CLASS(GTweener, UIAnimation)
 public:
  enum class Property { XY, Y, Scale, Alpha };

  GTweener(GObject* target, Property property, Engine::Vector2 to, float duration);

  GTweener* SetDelay(float seconds);
  GTweener* SetEase(EaseType ease);
  GTweener* OnComplete(std::function<void()> callback);
  GTweener* OnCompleteScript(std::shared_ptr<Reflect::Callable> callback);
  // Ends now; with `complete` the object takes the end value and the completion is called.
  void Kill(bool complete = false);
  bool finished() const { return finished_; }
  GObject* target() const { return target_.Get(); }

  bool Step(float dt) override;

  // Starts a tween of `target` owned by the stage.
  static GTweener* Start(GObject* target, Property property, Engine::Vector2 to, float duration);
  static GTweener* TweenMove(GObject* target, Engine::Vector2 to, float duration);
  static GTweener* TweenMoveY(GObject* target, float y, float duration);
  static GTweener* TweenScale(GObject* target, Engine::Vector2 to, float duration);
  static GTweener* TweenFade(GObject* target, float alpha, float duration);

  static void Bind(Reflect::ClassBuilder<GTweener>& b);

 private:
  Engine::Vector2 Read() const;
  void Write(Engine::Vector2 v) const;

  Reflect::Handle<GObject> target_;
  Property property_;
  Engine::Vector2 from_{0, 0}, to_;
  float duration_, delay_ = 0, elapsed_ = 0;
  EaseType ease_ = EaseType::QuadOut;
  bool started_ = false, finished_ = false;
  std::function<void()> onComplete_;
};

}  // namespace UIKit
