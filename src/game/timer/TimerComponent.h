#pragma once
// The application's timer service, reached as ClientApp.Timer. It owns two wheel
// sets: `helper` runs on the engine's scaled frame time (game time, which slows,
// speeds up or stops with the time scale), `unscaledTimeHelper` on real time. Both
// tick once per frame, after the components' updates and before the tweens. The
// two number their timers independently: an id from Add means something only to
// Delete, one from AddUnscaled only to DeleteUnscaled.
#include <functional>

#include "engine/frame/FrameStep.h"
#include "framework/core/GameFrameworkComponent.h"
#include "game/timer/TimerHelper.h"

namespace Game::Runtime {

class TimerComponent : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(TimerComponent, Framework::GameFrameworkComponent)

 public:
  ~TimerComponent() override;

  int Add(int delay, int cycle, std::function<bool(int)> handler) {
    return helper.add(delay, cycle, std::move(handler));
  }
  void Delete(int id) { helper.del(id); }
  int AddUnscaled(int delay, int cycle, std::function<bool(int)> handler) {
    return unscaledTimeHelper.add(delay, cycle, std::move(handler));
  }
  void DeleteUnscaled(int id) { unscaledTimeHelper.del(id); }

  static void Bind(Reflect::ClassBuilder<TimerComponent>& b);

 protected:
  void Awake() override;

 private:
  void Tick();

  TimerHelper helper;
  TimerHelper unscaledTimeHelper;
  int tiemrCount = 0;  // live timers of `helper` before this frame's tick; for display
  Engine::FrameStep tickStep_;
};

}  // namespace Game::Runtime
