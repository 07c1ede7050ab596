#pragma once
// Runs its child `count` times, or for ever with `repeatForever`; one run a
// tick, so a child that answers at once does not hold up the frame. With
// `endOnFailure` a failing run ends it with Failure. Answers what the last run
// answered.
#include "behavior/tasks/Decorator.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"

namespace Behavior {

class Repeater : public Decorator {
 public:
  Repeater();
  void OnStart() override { runs_ = 0; }

  Reflect::Ref<SharedInt> count = SharedInt::From(1);
  Reflect::Ref<SharedBool> repeatForever = SharedBool::From(false);
  Reflect::Ref<SharedBool> endOnFailure = SharedBool::From(false);

 protected:
  TaskStatus Decorate(TaskStatus child) override;

 private:
  int runs_ = 0;
};

}  // namespace Behavior
