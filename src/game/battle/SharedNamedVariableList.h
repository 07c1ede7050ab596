#pragma once
// A list of named shared variables, each with its own type and value: what a
// task hands on to another tree by name. In a behavior asset its value is a
// list of {"name", "type", "value"} entries, as the asset's own variables.
#include <vector>

#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedNamedVariableList final
    : public Behavior::SharedVariableOf<SharedNamedVariableList, std::vector<Reflect::Ref<Behavior::SharedVariable>>> {
  REFLECT_CLASS(SharedNamedVariableList, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
  void ReadValue(const Reflect::JsonReader& entry) override;
};

}  // namespace Game::Runtime
