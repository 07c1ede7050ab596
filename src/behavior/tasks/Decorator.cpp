/*
 * Ticks the only child and passes its answer through Decorate.
 */
#include "behavior/tasks/Decorator.h"

namespace Behavior {

TaskStatus Decorator::OnUpdate() {
  if (children_.empty()) return TaskStatus::Failure;
  return Decorate(children_.front()->Tick());
}

}  // namespace Behavior
