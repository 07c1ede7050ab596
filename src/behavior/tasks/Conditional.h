#pragma once
// A leaf task that tests something; composites with conditional aborts look at
// their conditionals again while later tasks run, so a conditional should
// answer without side effects.
#include "behavior/tasks/Task.h"

namespace Behavior {

class Conditional : public Task {
 public:
  bool IsConditional() const final { return true; }
};

}  // namespace Behavior
