#pragma once
// Runs its child again, one run a tick, until it succeeds; then Success.
#include "behavior/tasks/Decorator.h"

namespace Behavior {

class UntilSuccess : public Decorator {
 protected:
  TaskStatus Decorate(TaskStatus child) override {
    return child == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
  }
};

}  // namespace Behavior
