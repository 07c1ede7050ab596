/*
 * Drives one task through entry, update and end, with `status_` deciding which step is due.
 */
#include "behavior/tasks/Task.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"

namespace Behavior {

TaskStatus Task::Tick() {
  try {
    if (status_ != TaskStatus::Running) {
      status_ = TaskStatus::Running;
      OnStart();
    }
    return Conclude(OnUpdate());
  } catch (...) {
    // A parent ticks its children inside its own Tick, so a rethrown exception is noted by the
    // innermost task first and then by each one above it.
    if (owner_ != nullptr) owner_->NoteFailedTask(*this);
    throw;
  }
}

void Task::Abort() {
  if (status_ != TaskStatus::Running) return;
  AbortChildren();
  // Set before OnEnd, so an Abort made from there returns at once.
  status_ = TaskStatus::Inactive;
  OnEnd();
}

Engine::GameObject* Task::gameObject() const { return owner_ != nullptr ? owner_->gameObject() : nullptr; }

Engine::Transform* Task::transform() const { return owner_ != nullptr ? owner_->transform() : nullptr; }

const TaskPort* Task::FindPort(std::string_view name) const {
  for (const TaskPort& p : ports_)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace Behavior
