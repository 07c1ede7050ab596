#pragma once
// A shared behavior to run as a sub-tree.
#include "game/battle/BehaviorData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedBehaviorData final : public Behavior::SharedVariableOf<SharedBehaviorData, Reflect::Ref<BehaviorData>> {
  REFLECT_CLASS(SharedBehaviorData, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
