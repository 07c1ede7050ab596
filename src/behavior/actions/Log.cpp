/*
 * Sends one message per update to the engine's error or plain log, chosen by the flag's value at
 * that moment.
 */
#include "behavior/actions/Log.h"

#include "engine/log/Debug.h"

namespace Behavior {

TaskStatus Log::OnUpdate() {
  if (logError->Value) Engine::Debug::LogError(text->Value);
  else Engine::Debug::Log(text->Value);
  return TaskStatus::Success;
}

}  // namespace Behavior
