#pragma once
// A parent of exactly one child, whose answer it changes. A decorator without
// a child answers Failure. While the child runs, the tree may tick the child
// without asking Decorate: one whose answer to Running is not Running, or
// that counts Running answers, overrides RunningChild to answer null.
#include "behavior/tasks/ParentTask.h"

namespace Behavior {

class Decorator : public ParentTask {
 public:
  std::size_t MaxChildren() const final { return 1; }
  TaskStatus OnUpdate() final;
  Task* RunningChild() override { return children_.empty() ? nullptr : children_.front().get(); }
  TaskStatus Resume(TaskStatus childAnswer) final { return Decorate(childAnswer); }

 protected:
  // The answer, given the child's answer this tick.
  virtual TaskStatus Decorate(TaskStatus child) = 0;
};

}  // namespace Behavior
