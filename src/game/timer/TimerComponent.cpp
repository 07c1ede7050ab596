/*
 * Drives two independent timer wheel sets from one step of the player loop. Awake initialises both
 * before it adds the step, since TimerHelper throws when it is ticked or added to before init.
 */
#include "game/timer/TimerComponent.h"

#include <exception>

#include "engine/log/Debug.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"

namespace Game::Runtime {

TimerComponent::~TimerComponent() = default;

void TimerComponent::Awake() {
  GameFrameworkComponent::Awake();
  helper.init();
  unscaledTimeHelper.init();
  tickStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Timers,
                                          "Game.Runtime.TimerComponent", [this] { Tick(); });
}

void TimerComponent::Tick() {
  // While the component is inactive neither clock advances, so its timers wait instead of catching
  // up afterwards.
  if (!isActiveAndEnabled()) return;
  // Taken before the tick, so timers that handlers add or finish in this frame change the count
  // only in the next.
  tiemrCount = helper.Count();
  // A failing game-time handler must not cost the real-time timers their frame.
  try {
    helper.tick(Engine::Time::deltaTime());
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  unscaledTimeHelper.tick(Engine::Time::unscaledDeltaTime());
}

void TimerComponent::Bind(Reflect::ClassBuilder<TimerComponent>& b) {
  using Self = TimerComponent;
  b.ReadOnlyField("tiemrCount", &Self::tiemrCount)
      .Method("Add", &Self::Add, {"delay", "cycle", "handler"})
      .Method("Delete", &Self::Delete, {"id"})
      .Method("AddUnscaled", &Self::AddUnscaled, {"delay", "cycle", "handler"})
      .Method("DeleteUnscaled", &Self::DeleteUnscaled, {"id"});
}

}  // namespace Game::Runtime
