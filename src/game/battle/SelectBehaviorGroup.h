#pragma once
// Gives the group number at SelectIndex of GroupList and moves the index on
// (up with wrap-around, or down), or leaves it.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"

namespace Game::Runtime {

class SelectBehaviorGroup : public Behavior::Action {
 public:
  SelectBehaviorGroup();
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedIntList> GroupList = Reflect::MakeRef<Behavior::SharedIntList>();
  Reflect::Ref<Behavior::SharedInt> SelectIndex = Behavior::SharedInt::From(0);
  Reflect::Ref<Behavior::SharedBool> AutoIncrementing = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedBool> AutomaticDecline = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedInt> returnGroupID = Behavior::SharedInt::From(0);
};

}  // namespace Game::Runtime
