/*
 * Ticks the children from `current_` on and stops at the first that does not fail. The update,
 * Resume and Reconsider differ only in how they set `current_` before RunOn.
 */
#include "behavior/composites/Selector.h"

namespace Behavior {

TaskStatus Selector::OnUpdate() {
  current_ = CheckAborts(current_);
  return RunOn();
}

TaskStatus Selector::Resume(TaskStatus childAnswer) {
  if (childAnswer != TaskStatus::Failure) return childAnswer;
  // Steps past the child that just failed, or RunOn would enter it again.
  ++current_;
  return RunOn();
}

bool Selector::Reconsider(TaskStatus& answer) {
  const std::size_t running = current_;
  current_ = CheckAborts(current_);
  // The same index means that nothing was aborted, so the running child keeps its place.
  if (current_ == running) return false;
  answer = RunOn();
  return true;
}

TaskStatus Selector::RunOn() {
  for (; current_ < children_.size(); ++current_) {
    TaskStatus s = children_[current_]->Tick();
    if (s != TaskStatus::Failure) return s;
  }
  return TaskStatus::Failure;
}

}  // namespace Behavior
