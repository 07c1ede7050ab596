#pragma once
// Gives the value at SelectIndex of ValueList and moves the index on (up,
// wrapping only with IsLoop, or down), or leaves it; the index goes back to 0
// when the tree completes.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"

namespace Game::Runtime {

class SelectIntListValue : public Behavior::Conditional {
 public:
  SelectIntListValue();
  Behavior::TaskStatus OnUpdate() override;
  void OnBehaviorComplete() override { SelectIndex->Value = 0; }

  Reflect::Ref<Behavior::SharedIntList> ValueList = Reflect::MakeRef<Behavior::SharedIntList>();
  Reflect::Ref<Behavior::SharedInt> SelectIndex = Behavior::SharedInt::From(0);
  Reflect::Ref<Behavior::SharedBool> IsLoop = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedBool> AutoIncrementing = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedBool> AutomaticDecline = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedInt> returnValue = Behavior::SharedInt::From(0);
};

}  // namespace Game::Runtime
