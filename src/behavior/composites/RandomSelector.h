#pragma once
// A selector that tries its children in an order shuffled each time it is
// entered; with `useSeed` the order follows from `seed`, the same every run.
#include <random>

#include "behavior/tasks/Composite.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"

namespace Behavior {

class RandomSelector : public Composite {
 public:
  RandomSelector();
  void OnAwake() override;
  void OnStart() override;
  TaskStatus OnUpdate() override;
  Task* RunningChild() override {
    return current_ < order_.size() ? children_[order_[current_]].get() : nullptr;
  }
  TaskStatus Resume(TaskStatus childAnswer) override;

  Reflect::Ref<SharedInt> seed = SharedInt::From(0);
  Reflect::Ref<SharedBool> useSeed = SharedBool::From(false);

 private:
  TaskStatus RunOn();

  std::vector<std::size_t> order_;
  std::size_t current_ = 0;
  std::mt19937 random_;
};

}  // namespace Behavior
