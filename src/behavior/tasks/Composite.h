#pragma once
// A parent of any number of children, run in an order of its own.
#include <cstddef>
#include <limits>
#include <vector>

#include "behavior/tasks/AbortType.h"
#include "behavior/tasks/ParentTask.h"

namespace Behavior {

class Composite : public ParentTask {
 public:
  std::size_t MaxChildren() const override { return std::numeric_limits<std::size_t>::max(); }
  Composite* AsComposite() final { return this; }

  AbortType abortType = AbortType::None;

 protected:
  // For a composite whose child `running` runs: the earlier child whose
  // conditionals now answer otherwise (its own conditionals with a Self abort,
  // the leading conditionals of a child composite with a LowerPriority abort),
  // after aborting the running child; `running` when none changed.
  std::size_t CheckAborts(std::size_t running);
  // Whether any child can abort.
  bool MayAbort();

 private:
  // How CheckAborts looks again at each child, and how many conditionals lead
  // the children; worked out once, as the children and abort types are fixed
  // once the tree is built.
  enum class Watch : unsigned char { None, Conditional, LeadingConditionals };
  void Survey();
  // Ticks the leading conditionals again; whether any answers otherwise than last time.
  bool LeadingConditionalsChanged();

  std::vector<Watch> watch_;
  std::size_t leadingConditionals_ = 0;
  signed char mayAbort_ = -1;
};

}  // namespace Behavior
