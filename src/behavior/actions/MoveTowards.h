#pragma once
// Moves the tree's object straight towards `target` at `speed` units a second
// of game time; Success once it is within `arriveDistance`.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedVector3.h"

namespace Behavior {

class MoveTowards : public Action {
 public:
  MoveTowards() {
    Port("target", target);
    Port("speed", speed);
    Port("arriveDistance", arriveDistance);
  }
  TaskStatus OnUpdate() override;

  Reflect::Ref<SharedVector3> target = SharedVector3::From({0, 0, 0});
  Reflect::Ref<SharedFloat> speed = SharedFloat::From(1);
  Reflect::Ref<SharedFloat> arriveDistance = SharedFloat::From(0.1f);
};

}  // namespace Behavior
