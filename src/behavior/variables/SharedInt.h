#pragma once
// A shared 32-bit integer.

#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedInt final : public SharedVariableOf<SharedInt, int> {
  REFLECT_CLASS(SharedInt, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
