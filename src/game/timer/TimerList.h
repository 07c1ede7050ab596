#pragma once
// An intrusive list of timers: a wheel slot or the due list. Appending and
// removing cost constant time and allocate nothing.
#include "game/timer/Timer.h"

namespace Game::Runtime {

class TimerList {
 public:
  TimerList() = default;
  TimerList(const TimerList&) = delete;
  TimerList& operator=(const TimerList&) = delete;

  bool empty() const { return first_ == nullptr; }
  Timer* front() const { return first_; }
  void append(Timer* tm);
  void remove(Timer* tm);
  // The first timer, taken off the list; null when the list is empty.
  Timer* popFront();
  // Forgets every timer without touching them (their owner drops them).
  void forget() { first_ = last_ = nullptr; }

 private:
  Timer* first_ = nullptr;
  Timer* last_ = nullptr;
};

}  // namespace Game::Runtime
