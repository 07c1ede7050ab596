#pragma once
// A shared list of texts.
#include <string>
#include <vector>
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedStringList final : public SharedVariableOf<SharedStringList, std::vector<std::string>> {
  REFLECT_CLASS(SharedStringList, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
