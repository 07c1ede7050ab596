/*
 * Lets behavior trees hold a reference to a PropertyData object as a shared variable, with the
 * constructors inherited from SharedVariableOf.
 */
#pragma once
// A fighter's shared combat properties.
#include "game/battle/PropertyData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedPropertyData final : public Behavior::SharedVariableOf<SharedPropertyData, Reflect::Ref<PropertyData>> {
  REFLECT_CLASS(SharedPropertyData, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
