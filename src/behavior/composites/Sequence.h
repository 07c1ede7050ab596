#pragma once
// Runs its children in order until one fails: Failure then, Success once all succeeded.
#include "behavior/tasks/Composite.h"

namespace Behavior {

class Sequence : public Composite {
 public:
  void OnStart() override { current_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  std::size_t current_ = 0;
};

}  // namespace Behavior
