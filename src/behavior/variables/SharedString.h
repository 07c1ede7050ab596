/*
 * Makes std::string a concrete variable type; its value, conversions and Clone come from the
 * SharedVariableOf base.
 */
#pragma once
// A shared text.
#include <string>
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedString final : public SharedVariableOf<SharedString, std::string> {
  REFLECT_CLASS(SharedString, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
