#pragma once
// Success when the tree's object sees the entity TagetEntityID (see Sight);
// it then turns towards it about the vertical axis over 0.1 s.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedVector3.h"

namespace Game::Runtime {

class CanSeeEntity : public Behavior::Conditional {
 public:
  CanSeeEntity();
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedInt> TagetEntityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<Behavior::SharedFloat> fieldOfViewAngle = Behavior::SharedFloat::From(90);
  Reflect::Ref<Behavior::SharedFloat> viewDistance = Behavior::SharedFloat::From(1000);
  Reflect::Ref<Behavior::SharedVector3> offset = Behavior::SharedVector3::From({0, 0, 0});
  Reflect::Ref<Behavior::SharedVector3> targetOffset = Behavior::SharedVector3::From({0, 0, 0});
  Reflect::Ref<Behavior::SharedInt> ignoreLayerMask = Behavior::SharedInt::From(1 << 2);  // "Ignore Raycast"
  Reflect::Ref<Behavior::SharedInt> returnEntityID = Behavior::SharedInt::From(-1);
};

}  // namespace Game::Runtime
