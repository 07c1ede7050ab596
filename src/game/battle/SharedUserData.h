#pragma once
// A shared number-and-value pair from the scripts.
#include "game/battle/UserData.h"
#include "behavior/variables/SharedVariableOf.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class SharedUserData final : public Behavior::SharedVariableOf<SharedUserData, Reflect::Ref<UserData>> {
  REFLECT_CLASS(SharedUserData, Behavior::SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Game::Runtime
