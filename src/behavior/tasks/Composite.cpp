/*
 * Finds out whether an earlier child's conditionals have changed their answer while a later child
 * runs. Survey records which children to look at, and CheckAborts ticks those again, aborts the
 * running child on a change and returns the index to go on from. The derived composite then runs
 * its children from that index.
 */
#include "behavior/tasks/Composite.h"

namespace Behavior {

void Composite::Survey() {
  mayAbort_ = 0;
  watch_.assign(children_.size(), Watch::None);
  leadingConditionals_ = 0;
  // Counts only the unbroken run of conditionals at the front; one after another kind of task is
  // not looked at from the parent.
  while (leadingConditionals_ < children_.size() && children_[leadingConditionals_]->IsConditional())
    ++leadingConditionals_;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Task& child = *children_[i];
    Composite* composite = child.AsComposite();
    if (child.IsConditional() && AbortsSelf(abortType)) watch_[i] = Watch::Conditional;
    else if (composite != nullptr && AbortsLowerPriority(composite->abortType)) watch_[i] = Watch::LeadingConditionals;
    if (watch_[i] != Watch::None) mayAbort_ = 1;
  }
}

bool Composite::MayAbort() {
  // A child added at run time is surveyed too.
  if (mayAbort_ < 0 || watch_.size() != children_.size()) Survey();
  return mayAbort_ == 1;
}

std::size_t Composite::CheckAborts(std::size_t running) {
  // The status test also covers a first entry, when no child runs yet and there is nothing to
  // abort.
  if (running >= children_.size() || children_[running]->Status() != TaskStatus::Running || !MayAbort())
    return running;
  for (std::size_t i = 0; i < running; ++i) {
    bool changed = false;
    if (watch_[i] == Watch::Conditional) {
      Task& child = *children_[i];
      // Saved first, because Tick overwrites the status with the new answer.
      TaskStatus before = child.Status();
      changed = child.Tick() != before;
    } else if (watch_[i] == Watch::LeadingConditionals) {
      changed = static_cast<Composite&>(*children_[i]).LeadingConditionalsChanged();
    }
    if (changed) {
      children_[running]->Abort();
      return i;
    }
  }
  return running;
}

bool Composite::LeadingConditionalsChanged() {
  if (mayAbort_ < 0 || watch_.size() != children_.size()) Survey();
  for (std::size_t i = 0; i < leadingConditionals_; ++i) {
    Task& child = *children_[i];
    TaskStatus before = child.Status();
    // A conditional the composite never reached last time has nothing to change from.
    if (before == TaskStatus::Inactive) break;
    if (child.Tick() != before) return true;
  }
  return false;
}

}  // namespace Behavior
