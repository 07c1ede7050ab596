/*
 * Stamps the game time on entry and compares against it each update, so changing the wait time
 * while it runs moves the end.
 */
#include "behavior/actions/Wait.h"

#include "engine/frame/Time.h"

namespace Behavior {

void Wait::OnStart() { startTime_ = Engine::Time::timeAsDouble(); }

TaskStatus Wait::OnUpdate() {
  return Engine::Time::timeAsDouble() - startTime_ >= waitTime->Value ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace Behavior
