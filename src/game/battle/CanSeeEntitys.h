#pragma once
// Success when the tree's object sees at least one entity of the groups
// targetGroups (see Sight); returnEntityIDList lists those it sees, group by group.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"
#include "behavior/variables/SharedStringList.h"
#include "behavior/variables/SharedVector3.h"

namespace Game::Runtime {

class CanSeeEntitys : public Behavior::Conditional {
 public:
  CanSeeEntitys();
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedStringList> targetGroups = Reflect::MakeRef<Behavior::SharedStringList>();
  Reflect::Ref<Behavior::SharedFloat> fieldOfViewAngle = Behavior::SharedFloat::From(90);
  Reflect::Ref<Behavior::SharedFloat> viewDistance = Behavior::SharedFloat::From(1000);
  Reflect::Ref<Behavior::SharedVector3> offset = Behavior::SharedVector3::From({0, 0, 0});
  Reflect::Ref<Behavior::SharedVector3> targetOffset = Behavior::SharedVector3::From({0, 0, 0});
  Reflect::Ref<Behavior::SharedInt> ignoreLayerMask = Behavior::SharedInt::From(1 << 2);  // "Ignore Raycast"
  Reflect::Ref<Behavior::SharedIntList> returnEntityIDList = Reflect::MakeRef<Behavior::SharedIntList>();
};

}  // namespace Game::Runtime
