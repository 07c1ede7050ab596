#include "behavior/tasks/Composite.h"

namespace Behavior {

bool Composite::MayAbort() {
  if (mayAbort_ < 0) {
    mayAbort_ = 0;
    for (const auto& child : children_) {
      Composite* composite = child->AsComposite();
      if ((child->IsConditional() && AbortsSelf(abortType)) ||
          (composite != nullptr && AbortsLowerPriority(composite->abortType)))
        mayAbort_ = 1;
    }
  }
  return mayAbort_ == 1;
}

std::size_t Composite::CheckAborts(std::size_t running) {
  if (running >= children_.size() || children_[running]->Status() != TaskStatus::Running || !MayAbort())
    return running;
  for (std::size_t i = 0; i < running; ++i) {
    Task& child = *children_[i];
    bool changed = false;
    if (child.IsConditional()) {
      if (AbortsSelf(abortType)) {
        TaskStatus before = child.Status();
        changed = child.Tick() != before;
      }
    } else if (Composite* composite = child.AsComposite();
               composite != nullptr && AbortsLowerPriority(composite->abortType)) {
      changed = composite->LeadingConditionalsChanged();
    }
    if (changed) {
      children_[running]->Abort();
      return i;
    }
  }
  return running;
}

bool Composite::LeadingConditionalsChanged() {
  for (const auto& child : children_) {
    TaskStatus before = child->Status();
    // A conditional the composite never reached last time has nothing to change from.
    if (!child->IsConditional() || before == TaskStatus::Inactive) break;
    if (child->Tick() != before) return true;
  }
  return false;
}

}  // namespace Behavior
