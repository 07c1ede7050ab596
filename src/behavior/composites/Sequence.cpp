#include "behavior/composites/Sequence.h"

namespace Behavior {

TaskStatus Sequence::OnUpdate() {
  current_ = CheckAborts(current_);
  for (; current_ < children_.size(); ++current_) {
    TaskStatus s = children_[current_]->Tick();
    if (s != TaskStatus::Success) return s;
  }
  return TaskStatus::Success;
}

}  // namespace Behavior
