/*
 * Deactivates its object and leaves a timer callback to reactivate it.
 */
#include "game/battle/Delay.h"

#include "engine/core/GameObject.h"
#include "game/core/ClientApp.h"
#include "game/timer/TimerComponent.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

void Delay::Start() {
  gameObject()->SetActive(false);
  TimerComponent* timer = ClientApp::Timer();
  if (timer == nullptr) return;
  // The callback keeps a handle and checks it for null before touching the object.
  Reflect::Handle<Engine::GameObject> target(gameObject());
  // A delayTime of 1.5 becomes 1500; the cast drops any remaining fraction.
  timer->Add(static_cast<int>(delayTime * 1000), 0, [target](int) {
    if (Engine::GameObject* object = target.Get()) object->SetActive(true);
    return false;
  });
}

void Delay::Bind(Reflect::ClassBuilder<Delay>& b) { b.Field("delayTime", &Delay::delayTime); }

}  // namespace Game::Runtime
