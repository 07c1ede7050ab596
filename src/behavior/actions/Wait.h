#pragma once
// Running for `waitTime` seconds of game time from when it is entered, then Success.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedFloat.h"

namespace Behavior {

class Wait : public Action {
 public:
  Wait() { Port("waitTime", waitTime); }
  void OnStart() override;
  TaskStatus OnUpdate() override;

  Reflect::Ref<SharedFloat> waitTime = SharedFloat::From(1);

 private:
  double startTime_ = 0;
};

}  // namespace Behavior
