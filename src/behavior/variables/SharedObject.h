#pragma once
// A shared value of any kind; a script's value comes back as it went in.
#include <any>
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedObject final : public SharedVariableOf<SharedObject, std::any> {
  REFLECT_CLASS(SharedObject, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
