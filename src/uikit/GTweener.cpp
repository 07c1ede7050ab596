#include "uikit/GTweener.h"

#include "reflect/Callable.h"
#include "uikit/GObject.h"
#include "uikit/Stage.h"

namespace UIKit {

GTweener::GTweener(GObject* target, Property property, Engine::Vector2 to, float duration)
    : target_(target), property_(property), to_(to), duration_(duration < 0 ? 0 : duration) {}

GTweener* GTweener::SetDelay(float seconds) {
  delay_ = seconds < 0 ? 0 : seconds;
  return this;
}

GTweener* GTweener::SetEase(EaseType ease) {
  ease_ = ease;
  return this;
}

GTweener* GTweener::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

GTweener* GTweener::OnCompleteScript(std::shared_ptr<Reflect::Callable> callback) {
  if (!callback) return OnComplete(nullptr);
  return OnComplete([callback] { callback->Call({}); });
}

Engine::Vector2 GTweener::Read() const {
  GObject* o = target_.Get();
  switch (property_) {
    case Property::XY: return o->position();
    case Property::Y: return {o->y(), 0};
    case Property::Scale: return o->scale();
    case Property::Alpha: return {o->alpha(), 0};
  }
  return {0, 0};
}

void GTweener::Write(Engine::Vector2 v) const {
  GObject* o = target_.Get();
  switch (property_) {
    case Property::XY: o->SetPosition(v.x, v.y); break;
    case Property::Y: o->SetY(v.x); break;
    case Property::Scale: o->SetScale(v.x, v.y); break;
    case Property::Alpha: o->SetAlpha(v.x); break;
  }
}

void GTweener::Kill(bool complete) {
  if (finished_) return;
  finished_ = true;
  if (!complete || target_.Get() == nullptr) return;
  Write(to_);
  if (std::function<void()> done = std::move(onComplete_)) done();
}

bool GTweener::Step(float dt) {
  if (finished_) return false;
  if (target_.Get() == nullptr) {
    finished_ = true;
    return false;
  }
  elapsed_ += dt;
  if (elapsed_ < delay_) return true;
  if (!started_) {
    started_ = true;
    from_ = Read();
  }
  float t = duration_ > 0 ? (elapsed_ - delay_) / duration_ : 1;
  if (t < 1) {
    Write(from_ + (to_ - from_) * Ease(ease_, t));
    return true;
  }
  Kill(true);
  return false;
}

GTweener* GTweener::Start(GObject* target, Property property, Engine::Vector2 to, float duration) {
  if (target == nullptr) throw std::invalid_argument("GTween: no target");
  auto tween = std::make_unique<GTweener>(target, property, to, duration);
  GTweener* raw = tween.get();
  Stage::inst().AddTweener(std::move(tween));
  raw->Schedule();
  return raw;
}

GTweener* GTweener::TweenMove(GObject* target, Engine::Vector2 to, float duration) {
  return Start(target, Property::XY, to, duration);
}

GTweener* GTweener::TweenMoveY(GObject* target, float y, float duration) {
  return Start(target, Property::Y, {y, 0}, duration);
}

GTweener* GTweener::TweenScale(GObject* target, Engine::Vector2 to, float duration) {
  return Start(target, Property::Scale, to, duration);
}

GTweener* GTweener::TweenFade(GObject* target, float alpha, float duration) {
  return Start(target, Property::Alpha, {alpha, 0}, duration);
}

void GTweener::Bind(Reflect::ClassBuilder<GTweener>& b) {
  b.Method("SetDelay", &GTweener::SetDelay, {"seconds"})
      .Method("SetEase", &GTweener::SetEase, {"ease"})
      .Method("OnComplete", &GTweener::OnCompleteScript, {"callback"})
      .Method("Kill", &GTweener::Kill, {{"complete", false}})
      .Property("target", &GTweener::target)
      .Extension<GObject>("TweenMove", &GTweener::TweenMove, {"endValue", "duration"})
      .Extension<GObject>("TweenMoveY", &GTweener::TweenMoveY, {"endValue", "duration"})
      .Extension<GObject>("TweenScale", &GTweener::TweenScale, {"endValue", "duration"})
      .Extension<GObject>("TweenFade", &GTweener::TweenFade, {"endValue", "duration"});
}

}  // namespace UIKit
