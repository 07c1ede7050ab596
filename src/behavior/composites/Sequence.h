#pragma once
// Runs its children in order until one fails: Failure then, Success once all succeeded.
#include "behavior/tasks/Composite.h"

namespace Behavior {

class Sequence : public Composite {
 public:
  void OnStart() override { current_ = 0; }
  TaskStatus OnUpdate() override;
  Task* RunningChild() override { return current_ < children_.size() ? children_[current_].get() : nullptr; }
  TaskStatus Resume(TaskStatus childAnswer) override;
  bool Reconsiders() override { return MayAbort(); }
  bool Reconsider(TaskStatus& answer) override;

 private:
  TaskStatus RunOn();

  std::size_t current_ = 0;
};

}  // namespace Behavior
