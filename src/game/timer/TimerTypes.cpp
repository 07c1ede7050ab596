/*
 * Ties the timer component to its ClientApp slot; the unchecked cast in Timer() relies on that
 * slot being registered for TimerComponent.
 */
#include "game/timer/TimerTypes.h"

#include "game/core/ClientApp.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

TimerComponent* ClientApp::Timer() { return static_cast<TimerComponent*>(Component(Slot::Timer)); }

void RegisterTimerTypes() {
  Reflect::Registry::Register<TimerComponent>("Game.Runtime", "TimerComponent");
  ClientApp::RegisterSlot<ClientApp::Slot::Timer, TimerComponent>();
}

}  // namespace Game::Runtime
