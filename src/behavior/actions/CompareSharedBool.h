/*
 * A condition over two shared booleans, bound to named ports by the constructor and compared
 * afresh on each update; with its defaults, false against true, it gives Failure.
 */
#pragma once
// Success when `variable` holds `compareTo`, else Failure.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedBool.h"

namespace Behavior {

class CompareSharedBool : public Conditional {
 public:
  CompareSharedBool() {
    Port("variable", variable);
    Port("compareTo", compareTo);
  }
  TaskStatus OnUpdate() override {
    return variable->Value == compareTo->Value ? TaskStatus::Success : TaskStatus::Failure;
  }

  Reflect::Ref<SharedBool> variable = SharedBool::From(false);
  Reflect::Ref<SharedBool> compareTo = SharedBool::From(true);
};

}  // namespace Behavior
