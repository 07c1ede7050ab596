#pragma once
// Success when pos is within Distance of checkGameObject (the tree's object
// when it holds none), and always for the zero vector.
#include "behavior/tasks/Conditional.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedVector3.h"

namespace Game::Runtime {

class CheckDistancePos : public Behavior::Conditional {
 public:
  CheckDistancePos();
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedVector3> pos = Behavior::SharedVector3::From({0, 0, 0});
  Reflect::Ref<Behavior::SharedFloat> Distance = Behavior::SharedFloat::From(0.2f);
  Reflect::Ref<Behavior::SharedGameObject> checkGameObject = Reflect::MakeRef<Behavior::SharedGameObject>();
};

}  // namespace Game::Runtime
