#include "game/timer/TimerTypes.h"

#include "game/core/ClientApp.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterTimerTypes() {
  Reflect::Registry::Register<TimerComponent>("Game.Runtime", "TimerComponent");
  ClientApp::RegisterSlot(ClientApp::Slot::Timer, TimerComponent::StaticType());
}

}  // namespace Game::Runtime
