#pragma once
// A shared list of behaviors to choose from.
#include <vector>

#include "game/battle/BehaviorData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedBehaviorDataList final : public Behavior::SharedVariableOf<SharedBehaviorDataList, std::vector<Reflect::Ref<BehaviorData>>> {
  REFLECT_CLASS(SharedBehaviorDataList, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
