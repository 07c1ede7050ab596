#pragma once
// A parent of exactly one child, whose answer it changes. A decorator without
// a child answers Failure.
#include "behavior/tasks/ParentTask.h"

namespace Behavior {

class Decorator : public ParentTask {
 public:
  std::size_t MaxChildren() const final { return 1; }
  TaskStatus OnUpdate() final;

 protected:
  // The answer, given the child's answer this tick.
  virtual TaskStatus Decorate(TaskStatus child) = 0;
};

}  // namespace Behavior
