/*
 * Counts the child's finished runs and answers Running between them, so that the next tick enters
 * the child again.
 */
#include "behavior/decorators/Repeater.h"

namespace Behavior {

Repeater::Repeater() {
  Port("count", count);
  Port("repeatForever", repeatForever);
  Port("endOnFailure", endOnFailure);
}

TaskStatus Repeater::Decorate(TaskStatus child) {
  if (child == TaskStatus::Running) return child;
  ++runs_;
  if (child == TaskStatus::Failure && endOnFailure->Value) return TaskStatus::Failure;
  // With a count of 3, runs 1 and 2 answer Running and the third gives the child's answer; a count
  // of 0 still runs once.
  if (!repeatForever->Value && runs_ >= count->Value) return child;
  return TaskStatus::Running;
}

}  // namespace Behavior
