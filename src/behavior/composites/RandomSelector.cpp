/*
 * Tries the children through a shuffled list of indexes until one does not fail. The update and
 * Resume share RunOn, which goes on from `current_`.
 */
#include "behavior/composites/RandomSelector.h"

#include <algorithm>
#include <numeric>

namespace Behavior {

RandomSelector::RandomSelector() {
  Port("seed", seed);
  Port("useSeed", useSeed);
}

void RandomSelector::OnAwake() {
  order_.resize(children_.size());
  // Seeded once, so each later entry draws on from the same generator instead of repeating the
  // first order.
  random_.seed(useSeed->Value ? static_cast<std::mt19937::result_type>(seed->Value) : std::random_device{}());
}

void RandomSelector::OnStart() {
  // Refilled first, so the new order does not depend on the previous shuffle.
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  std::shuffle(order_.begin(), order_.end(), random_);
  current_ = 0;
}

TaskStatus RandomSelector::OnUpdate() { return RunOn(); }

TaskStatus RandomSelector::Resume(TaskStatus childAnswer) {
  if (childAnswer != TaskStatus::Failure) return childAnswer;
  ++current_;
  return RunOn();
}

TaskStatus RandomSelector::RunOn() {
  for (; current_ < order_.size(); ++current_) {
    TaskStatus s = children_[order_[current_]]->Tick();
    if (s != TaskStatus::Failure) return s;
  }
  return TaskStatus::Failure;
}

}  // namespace Behavior
