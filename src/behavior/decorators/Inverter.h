#pragma once
// Success for a child's Failure and Failure for its Success.
#include "behavior/tasks/Decorator.h"

namespace Behavior {

class Inverter : public Decorator {
 protected:
  TaskStatus Decorate(TaskStatus child) override {
    if (child == TaskStatus::Success) return TaskStatus::Failure;
    if (child == TaskStatus::Failure) return TaskStatus::Success;
    return child;
  }
};

}  // namespace Behavior
