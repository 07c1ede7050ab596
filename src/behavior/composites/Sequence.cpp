/*
 * Ticks the children from `current_` on and stops at the first that does not succeed; an empty
 * sequence succeeds.
 */
#include "behavior/composites/Sequence.h"

namespace Behavior {

TaskStatus Sequence::OnUpdate() {
  current_ = CheckAborts(current_);
  return RunOn();
}

TaskStatus Sequence::Resume(TaskStatus childAnswer) {
  if (childAnswer != TaskStatus::Success) return childAnswer;
  ++current_;
  return RunOn();
}

bool Sequence::Reconsider(TaskStatus& answer) {
  const std::size_t running = current_;
  // If child 2 runs and the conditional at 0 now answers otherwise, this gives 0, and RunOn goes
  // through 0 and 1 again before it reaches 2.
  current_ = CheckAborts(current_);
  if (current_ == running) return false;
  answer = RunOn();
  return true;
}

TaskStatus Sequence::RunOn() {
  for (; current_ < children_.size(); ++current_) {
    TaskStatus s = children_[current_]->Tick();
    if (s != TaskStatus::Success) return s;
  }
  return TaskStatus::Success;
}

}  // namespace Behavior
