#pragma once
// A shared list of 32-bit integers.
#include <vector>
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedIntList final : public SharedVariableOf<SharedIntList, std::vector<int>> {
  REFLECT_CLASS(SharedIntList, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
