#pragma once
// A shared description of an entity to show.
#include "game/battle/EntityData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedEntityData final : public Behavior::SharedVariableOf<SharedEntityData, Reflect::Ref<EntityData>> {
  REFLECT_CLASS(SharedEntityData, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
