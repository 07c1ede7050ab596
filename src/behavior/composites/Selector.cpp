#include "behavior/composites/Selector.h"

namespace Behavior {

TaskStatus Selector::OnUpdate() {
  current_ = CheckAborts(current_);
  for (; current_ < children_.size(); ++current_) {
    TaskStatus s = children_[current_]->Tick();
    if (s != TaskStatus::Failure) return s;
  }
  return TaskStatus::Failure;
}

}  // namespace Behavior
