#include "game/timer/TimerTypes.h"

#include "framework/FrameworkTypes.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterTimerTypes() {
  Framework::RegisterTypes();
  Reflect::Registry::Register<TimerComponent>("Game.Runtime", "TimerComponent");
}

}  // namespace Game::Runtime
