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

 protected:
  void AbortChildren() override {
    for (const auto& c : children_) c->Abort();
  }

  std::vector<std::unique_ptr<Task>> children_;
};

}  // namespace Behavior
