#pragma once
// A shared single-precision number.
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedFloat final : public SharedVariableOf<SharedFloat, float> {
  REFLECT_CLASS(SharedFloat, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
