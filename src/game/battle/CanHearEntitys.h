#pragma once
// Success when at least one entity (of the groups targetGroups with IsGroup,
// else of targetEntityIDList) is strictly closer than hearingRadius;
// returnObjects lists them. An unbound returnObjects fails.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedIntList.h"
#include "behavior/variables/SharedStringList.h"

namespace Game::Runtime {

class CanHearEntitys : public Behavior::Conditional {
 public:
  CanHearEntitys();
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedFloat> hearingRadius = Behavior::SharedFloat::From(50);
  Reflect::Ref<Behavior::SharedBool> IsGroup = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedStringList> targetGroups = Reflect::MakeRef<Behavior::SharedStringList>();
  Reflect::Ref<Behavior::SharedIntList> targetEntityIDList;
  Reflect::Ref<Behavior::SharedIntList> returnObjects;
};

}  // namespace Game::Runtime
