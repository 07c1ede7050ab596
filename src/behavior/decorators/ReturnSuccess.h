#pragma once
// Success whatever its child answered, once it answered.
#include "behavior/tasks/Decorator.h"

namespace Behavior {

class ReturnSuccess : public Decorator {
 protected:
  TaskStatus Decorate(TaskStatus child) override {
    return child == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
  }
};

}  // namespace Behavior
