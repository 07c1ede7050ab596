#pragma once
// A task that runs child tasks, which it owns.
#include <cstddef>
#include <memory>
#include <vector>

#include "behavior/tasks/Task.h"

namespace Behavior {

class ParentTask : public Task {
 public:
  // How many children the task takes; a behavior asset giving more is refused.
  virtual std::size_t MaxChildren() const = 0;
  void AddChild(std::unique_ptr<Task> child) { children_.push_back(std::move(child)); }
  const std::vector<std::unique_ptr<Task>>& Children() const { return children_; }
  ParentTask* AsParent() final { return this; }

  // While a branch runs the tree ticks its running task directly instead of
  // walking down from the root each tick, which is only the same for a parent
  // that, while this one child runs, does nothing in its update but (if it
  // reconsiders) look at its conditionals again and then answer the child's
  // Running as its own. Such a parent names that child here (the child it
  // runs now, or would run again); others answer null.
  virtual Task* RunningChild() { return nullptr; }
  // Goes on from where the running child answered Success or Failure, as the
  // update would have; the answer is this task's.
  virtual TaskStatus Resume(TaskStatus childAnswer) { return childAnswer; }
  // Whether the update looks at conditionals again before ticking the running child.
  virtual bool Reconsiders() { return false; }
  // That look: true when it aborted the running child and went on from an
  // earlier one, with this task's answer in `answer`.
  virtual bool Reconsider(TaskStatus& answer) {
    (void)answer;
    return false;
  }

 protected:
  void AbortChildren() override {
    for (const auto& c : children_) c->Abort();
  }

  std::vector<std::unique_ptr<Task>> children_;
};

}  // namespace Behavior
