/*
 * Builds UI tweens on the tween layer and forwards their settings to it. The four Tween functions
 * all end in Start, which makes a tween whose getter and setter reach the object through a handle,
 * then returns the GTweener attached to that tween as its companion. Each chained setter looks the
 * tween up through its handle again, so once the tween is gone the call does nothing and still
 * returns this.
 */
#include "uikit/GTweener.h"

#include <stdexcept>

#include "reflect/Callable.h"
#include "tween/TweenManager.h"
#include "tween/Tweener.h"
#include "uikit/GObject.h"

namespace UIKit {

namespace {

// Positions and scales run as three-component tweens; z stays 0 at both ends and the setters read
// only x and y.
Engine::Vector3 Flat(Engine::Vector2 v) { return {v.x, v.y, 0}; }

}  // namespace

GTweener* GTweener::SetDelay(float seconds) {
  if (Tween::Tweener* t = tween()) t->SetDelay(seconds < 0 ? 0 : seconds);
  return this;
}

GTweener* GTweener::SetEase(EaseType ease) {
  if (Tween::Tweener* t = tween()) t->SetEase(ToTweenEase(ease));
  return this;
}

GTweener* GTweener::OnComplete(std::function<void()> callback) {
  if (Tween::Tweener* t = tween()) t->OnComplete(std::move(callback));
  return this;
}

GTweener* GTweener::OnCompleteScript(std::shared_ptr<Reflect::Callable> callback) {
  // A null callable becomes an empty function here; wrapped in the lambda below it would be called
  // through a null pointer on completion.
  if (!callback) return OnComplete(nullptr);
  // The lambda holds its own shared_ptr, so the callable lives as long as the stored callback
  // does.
  return OnComplete([callback] { callback->Call({}); });
}

void GTweener::Kill(bool complete) {
  if (Tween::Tweener* t = tween()) t->Kill(complete);
}

bool GTweener::finished() const {
  const Tween::Tweener* t = tween();
  // The null test comes first because a tween that has gone also counts as finished.
  return t == nullptr || !t->IsActive();
}

Tween::Tweener* GTweener::tween() const { return tween_.Get(); }

GTweener* GTweener::Start(GObject* target, Property property, Engine::Vector2 to, float duration) {
  // Thrown before a tween is made, so a bad call leaves nothing behind in the tween layer.
  if (target == nullptr) throw std::invalid_argument("GTween: no target");
  if (duration < 0) duration = 0;
  // The getters and setters hold no more than the handle, which std::function keeps without allocating.
  Reflect::Handle<GObject> object = target;
  Tween::Tweener* tween = nullptr;
  switch (property) {
    case Property::XY:
      tween = Tween::TweenManager::ToVector3From([object] { return Flat(object->position()); },
                                                 [object](const Engine::Vector3& v) { object->SetPosition(v.x, v.y); },
                                                 Flat(to), duration);
      break;
    case Property::Scale:
      tween = Tween::TweenManager::ToVector3From([object] { return Flat(object->scale()); },
                                                 [object](const Engine::Vector3& v) { object->SetScale(v.x, v.y); },
                                                 Flat(to), duration);
      break;
    // The scalar properties take their end value from to.x and ignore to.y: TweenMoveY with y = 40
    // passes {40, 0} and the tween ends at 40.
    case Property::Y:
      tween = Tween::TweenManager::ToFloatFrom([object] { return object->y(); },
                                               [object](float v) { object->SetY(v); }, to.x, duration);
      break;
    case Property::Alpha:
      tween = Tween::TweenManager::ToFloatFrom([object] { return object->alpha(); },
                                               [object](float v) { object->SetAlpha(v); }, to.x, duration);
      break;
  }
  // The target keeps the getter and setter from ever meeting a disposed object.
  tween->SetTarget(target)->SetIgnoreTimeScale(true)->SetEase(ToTweenEase(EaseType::QuadOut));
  // The face goes with the tween; a reused tweener brings the face of its last UI tween.
  auto* self = dynamic_cast<GTweener*>(tween->companion());
  // The cast gives null for a tweener without a companion as well as for one whose companion is of
  // another type. The new object is handed over in a unique_ptr, so the tween owns it and callers
  // must not delete the pointer they get.
  if (self == nullptr) {
    self = new GTweener();
    tween->SetCompanion(std::unique_ptr<Reflect::Object>(self));
  }
  // Both handles are written on every start, since a reused face still holds those of its earlier
  // tween.
  self->target_ = target;
  self->tween_ = tween;
  return self;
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

// Scripts see OnCompleteScript under the name "OnComplete", and the Tween functions as extensions
// of GObject, whose target parameter is therefore missing from the listed names.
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
