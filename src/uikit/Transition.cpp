/*
 * Plays a list of timed property changes on a component and its children. Play starts a linear
 * tween whose value is the elapsed time, and Apply turns that time into values for the items that
 * have begun. When a run ends, RunDone either starts another or hands over to Finish, which clears
 * the playing state and may call the completion handler. Stop reaches the same Finish early.
 */
#include "uikit/Transition.h"

#include <algorithm>

#include "reflect/Callable.h"
#include "tween/TweenManager.h"
#include "tween/Tweener.h"
#include "uikit/GComponent.h"

namespace UIKit {

Transition::Transition(GComponent* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

Transition::~Transition() = default;

float Transition::totalDuration() const {
  float total = 0;
  // Items may overlap, so the latest end counts, not the sum: 0 to 0.5 and 0.3 to 0.7 give 0.7. No
  // items give 0.
  for (const Item& i : items_) total = std::max(total, i.time + i.duration);
  return total;
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
  if (Tween::Tweener* running = run_.Get()) running->Kill(false);
  onComplete_ = std::move(onComplete);
  // Zero is taken as one run. A negative count is never decremented in RunDone, so it repeats
  // until Stop.
  timesLeft_ = times == 0 ? 1 : times;
  playing_ = true;
  // Without a delay the start values are set at once instead of waiting for the tween's first
  // update.
  if (!(delay > 0)) Apply(0);
  Run(std::max(0.0f, delay));
}

void Transition::Run(float delay) {
  const float total = totalDuration();
  // The transition is the run's target: one deleted with its component ends its run without a call.
  run_ = Tween::TweenManager::ToFloat(0, total, total, [this](float elapsed) { Apply(elapsed); })
             ->SetEase(Tween::Ease::Linear)
             ->SetIgnoreTimeScale(true)
             ->SetDelay(delay)
             ->SetTarget(this)
             ->OnComplete([this] { RunDone(); });
}

void Transition::RunDone() {
  // With times = 2, the first run leaves 1 and starts another; the second leaves 0 and finishes.
  if (timesLeft_ > 0 && --timesLeft_ == 0) {
    Finish(true);  // a completion handler may play it again
    return;
  }
  Run(0);
}

void Transition::PlayFromScript(std::shared_ptr<Reflect::Callable> onComplete, int times, float delay) {
  std::function<void()> call;
  if (onComplete) call = [onComplete] { onComplete->Call({}); };
  Play(std::move(call), times, delay);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
  // An idle transition ignores Stop, so its end values are not applied again.
  if (!playing_) return;
  if (Tween::Tweener* running = run_.Get()) running->Kill(false);
  if (setToComplete) Apply(totalDuration());
  Finish(processCallback);
}

void Transition::Finish(bool callBack) {
  playing_ = false;
  // The handler is moved to a local first, so one that calls Play can store a new onComplete_
  // without destroying the function being run.
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callBack && done) done();
}

void Transition::Apply(float elapsed) {
  for (const Item& item : items_) {
    if (elapsed < item.time) continue;
    GObject* target = item.target.empty() ? owner_ : owner_->GetChild(item.target);
    if (target == nullptr) continue;
    // An item at 0.2 lasting 0.4 is a quarter through at 0.3, before easing. Zero duration goes
    // straight to the end value and avoids dividing by zero.
    float t = item.duration > 0 ? Tween::Evaluate(ToTweenEase(item.ease), (elapsed - item.time) / item.duration) : 1;
    Engine::Vector2 v = item.from + (item.to - item.from) * t;
    switch (item.property) {
      case Property::XY: target->SetPosition(v.x, v.y); break;
      case Property::Scale: target->SetScale(v.x, v.y); break;
      case Property::Alpha: target->SetAlpha(v.x); break;
      case Property::Visible: target->SetVisible((t < 1 ? item.from.x : item.to.x) != 0); break;
    }
  }
}

void Transition::Bind(Reflect::ClassBuilder<Transition>& b) {
  b.Property("name", &Transition::name)
      .Property("playing", &Transition::playing)
      .Property("totalDuration", &Transition::totalDuration)
      .Method("Play", &Transition::PlayFromScript, {{"onComplete", nullptr}, {"times", 1}, {"delay", 0.0f}})
      .Method("Stop", &Transition::Stop, {{"setToComplete", true}, {"processCallback", false}});
}

}  // namespace UIKit
