/*
 * Ticks the unfinished children in order on each update and marks the successes in `done_`, which
 * is cleared on entry.
 */
#include "behavior/composites/Parallel.h"

#include <algorithm>

namespace Behavior {

void Parallel::OnStart() { std::fill(done_.begin(), done_.end(), 0); }

TaskStatus Parallel::OnUpdate() {
  bool running = false;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Ticking a finished child would enter it anew, as Task::Tick starts any task that is not
    // Running.
    if (done_[i]) continue;
    TaskStatus s = children_[i]->Tick();
    if (s == TaskStatus::Failure) {
      AbortChildren();
      return TaskStatus::Failure;
    }
    if (s == TaskStatus::Running) running = true;
    else done_[i] = 1;
  }
  return running ? TaskStatus::Running : TaskStatus::Success;
}

}  // namespace Behavior
