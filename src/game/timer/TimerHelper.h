#pragma once
// A hierarchical timing wheel: millisecond timers run with a resolution of one
// jiffy (20 ms). Pure logic: it advances only when its owner calls tick with the
// time that has passed, and runs timers from inside tick.
//
// Long runs: each time the clock reaches one epoch (16 384 s) it goes back by whole
// epochs, and every deadline with it. Before the first epoch ends nothing differs
// from a clock that never goes back; after it, the single-precision clock keeps the
// precision it had in the first epoch instead of freezing, and the millisecond
// clock never leaves 32 bits.
//
// A cancelled timer leaves the id map at once but stays in its slot until the
// slot is next walked, so cancelling does not touch its neighbours. Such timers
// are swept out when they outnumber the live ones.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/timer/Timer.h"
#include "game/timer/TimerList.h"
#include "game/timer/TimerMap.h"
#include "game/timer/Wheel.h"

namespace Game::Runtime {

class TimerHelper {
 public:
  static constexpr int kLevels = 4;
  static constexpr float kEpochSecs = 16384.0f;
  static constexpr int kEpochMs = 16'384'000;
  // The longest delay or cycle: from any clock below one epoch, a deadline fits 32 bits.
  static constexpr int kMaxDelay = INT32_MAX - kEpochMs;

  TimerHelper() = default;
  ~TimerHelper() { release(); }
  TimerHelper(const TimerHelper&) = delete;
  TimerHelper& operator=(const TimerHelper&) = delete;

  void init();
  // Any callable taking the timer's id and saying whether a repeating timer
  // goes on. It is stored as given: passing a lambda builds its function
  // object in the timer's record, with no temporary to move from.
  template <class Handler>
    requires std::is_invocable_r_v<bool, Handler&, int>
  int add(int delay, int cycle, Handler&& handler) {
    checkAdd(delay, cycle, isEmpty(handler));
    const int sn = fetchSn();
    Timer* tm = mapSnTimer.insert(sn, std::forward<Handler>(handler));
    tm->cycle = cycle;
    innerAdd(delay + now(), tm);
    return sn;
  }
  int add(int delay, std::function<void(int)> handler);
  void del(int sn);
  void tick(float deltaTime);
  void release();

  int Count() const { return mapSnTimer.size(); }
  int now() const { return static_cast<int>(nowTime * 1000.0f); }
  // Read-only view of one level (0 finest, 3 coarsest), for diagnostics.
  const Wheel& wheel(int level) const { return *wheels.at(level); }

 private:
  template <class Handler>
  static bool isEmpty(const Handler& handler) {
    if constexpr (std::is_constructible_v<bool, const Handler&>)
      return !static_cast<bool>(handler);
    else
      return false;
  }
  void checkAdd(int delay, int cycle, bool emptyHandler) const;
  int fetchSn() { return ++nextSn; }
  void innerAdd(int deadline, Timer* tm);
  void rebase();
  int takeJiffies();
  void advanceJiffy();
  void cascade();
  void runExecuteTimers();
  bool callHandler(Timer* tm);
  void endRun();
  void requireInit(const char* operation) const;
  void sweep();
  void dropHandlerSoon(Timer* tm);
  void dropPendingHandlers();

  int nextSn = 0;
  static constexpr int jiffies_msec = Wheel::jiffies_msec;
  float jiffies_sec = 0;
  std::vector<std::unique_ptr<Wheel>> wheels;  // each wheel points at the next
  float pileSecs = 0;
  float nowTime = 0;
  TimerMap mapSnTimer;
  TimerList executeTimers;

  Timer* running_ = nullptr;  // the timer whose handler is being called
  int lingering_ = 0;         // cancelled timers still held by a list
  // Handlers of cancelled timers are dropped a batch at a time, the records
  // fetched together, rather than one cache miss after another; every batch is
  // dropped before the next tick runs anything.
  static constexpr int kDropBatch = 32;
  std::array<Timer*, kDropBatch> dropBatch_{};
  int dropCount_ = 0;
};

}  // namespace Game::Runtime
