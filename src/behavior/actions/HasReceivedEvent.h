#pragma once
// Success when the tree received the event `eventName` (with any number of
// arguments) since the task last answered Success, from the first time it was
// entered; each argument goes into the matching `storedValue` variable, when
// one is bound.
#include <array>

#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedString.h"

namespace Behavior {

class HasReceivedEvent : public Conditional {
 public:
  HasReceivedEvent();
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnBehaviorComplete() override { Unregister(); }

  Reflect::Ref<SharedString> eventName = SharedString::From("");
  Reflect::Ref<SharedVariable> storedValue1;
  Reflect::Ref<SharedVariable> storedValue2;
  Reflect::Ref<SharedVariable> storedValue3;

 private:
  void Received(std::span<const Reflect::Variant> arguments);
  void Unregister();

  std::array<int, 4> handlers_{};
  bool received_ = false;
};

}  // namespace Behavior
