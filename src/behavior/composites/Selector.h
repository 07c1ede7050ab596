#pragma once
// Runs its children in order until one succeeds: Success then, Failure once all failed.
#include "behavior/tasks/Composite.h"

namespace Behavior {

class Selector : public Composite {
 public:
  void OnStart() override { current_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  std::size_t current_ = 0;
};

}  // namespace Behavior
