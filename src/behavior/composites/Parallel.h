#pragma once
// Runs all its children each tick: Failure as soon as one fails (the others are
// aborted), Success once all succeeded. A child that finished is not run again.
#include "behavior/tasks/Composite.h"

namespace Behavior {

class Parallel : public Composite {
 public:
  TaskStatus OnUpdate() override;
  void OnStart() override;
  void OnAwake() override { done_.resize(children_.size()); }

 private:
  std::vector<char> done_;
};

}  // namespace Behavior
