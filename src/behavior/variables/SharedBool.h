/*
 * A bool variable whose storage, conversions and cloning come from the
 * SharedVariableOf<SharedBool, bool> base.
 */
#pragma once
// A shared flag.

#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedBool final : public SharedVariableOf<SharedBool, bool> {
  REFLECT_CLASS(SharedBool, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
