#pragma once
// A timed change of a component's children: each item moves, scales, fades
// or shows one child from a start value to an end value, starting at its
// time and taking its duration. Play starts from the beginning; Stop ends at
// once, by default leaving every item at its end value. Each run is a tween
// of the tween layer over the time line, on unscaled time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

class GComponent;

class Transition : public Reflect::Object {
  REFLECT_CLASS(Transition, Reflect::Object)
 public:
  enum class Property { XY, Scale, Alpha, Visible };
  struct Item {
    std::string target;  // a child's name; empty: the component itself
    Property property = Property::XY;
    float time = 0;
    float duration = 0;
    Engine::Vector2 from{0, 0}, to{0, 0};  // Alpha and Visible use x
    EaseType ease = EaseType::QuadOut;
  };

  Transition(GComponent* owner, std::string name);
  ~Transition() override;

  const std::string& name() const { return name_; }
  void AddItem(Item item) { items_.push_back(std::move(item)); }
  const std::vector<Item>& items() const { return items_; }
  // From start to end of the last item.
  float totalDuration() const;

  // `times` runs back to back (-1: until stopped); the first starts after `delay` seconds.
  void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  void PlayFromScript(std::shared_ptr<Reflect::Callable> onComplete, int times, float delay);
  void Stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const { return playing_; }

  static void Bind(Reflect::ClassBuilder<Transition>& b);

 private:
  // One run of the time line, after `delay` seconds.
  void Run(float delay);
  void RunDone();
  void Apply(float elapsed);
  void Finish(bool callBack);

  GComponent* owner_;
  std::string name_;
  std::vector<Item> items_;
  std::function<void()> onComplete_;
  bool playing_ = false;
  int timesLeft_ = 0;
  Reflect::Handle<Tween::Tweener> run_;
};

}  // namespace UIKit
