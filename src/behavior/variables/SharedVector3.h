/*
 * Makes Engine::Vector3 a concrete variable type, with its value, conversions and Clone taken from
 * the SharedVariableOf base.
 */
#pragma once
// A shared 3-vector.
#include "engine/math/Vector3.h"
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedVector3 final : public SharedVariableOf<SharedVector3, Engine::Vector3> {
  REFLECT_CLASS(SharedVector3, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
