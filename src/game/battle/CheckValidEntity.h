#pragma once
// Success when the entity EntityID exists (and, with CheckActiveInHierarchy,
// is active); Running while it is still loading.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"

namespace Game::Runtime {

class CheckValidEntity : public Behavior::Conditional {
 public:
  CheckValidEntity();
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedInt> EntityID;
  Reflect::Ref<Behavior::SharedBool> CheckActiveInHierarchy = Behavior::SharedBool::From(false);
};

}  // namespace Game::Runtime
