#pragma once
// A shared list of entities to show.
#include <vector>

#include "game/battle/EntityData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedEntityDataList final : public Behavior::SharedVariableOf<SharedEntityDataList, std::vector<Reflect::Ref<EntityData>>> {
  REFLECT_CLASS(SharedEntityDataList, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
