#pragma once
// Success when one entity of EntityIDList exists and is active.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedIntList.h"

namespace Game::Runtime {

class CheckValidEntitys : public Behavior::Conditional {
 public:
  CheckValidEntitys();
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedIntList> EntityIDList;
};

}  // namespace Game::Runtime
