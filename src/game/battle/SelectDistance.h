#pragma once
// Picks, among the existing entities of TagetIDList, the nearest to the
// tree's object (the farthest with IsMaxOrMin); on a tie the one listed first.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"

namespace Game::Runtime {

class SelectDistance : public Behavior::Conditional {
 public:
  SelectDistance();
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedIntList> TagetIDList = Reflect::MakeRef<Behavior::SharedIntList>();
  Reflect::Ref<Behavior::SharedBool> IsMaxOrMin = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedInt> returnTagetID = Behavior::SharedInt::From(-1);
};

}  // namespace Game::Runtime
