#pragma once
// Runs its child again, one run a tick, until it fails; then Success.
#include "behavior/tasks/Decorator.h"

namespace Behavior {

class UntilFailure : public Decorator {
 protected:
  TaskStatus Decorate(TaskStatus child) override {
    return child == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
  }
};

}  // namespace Behavior
