#pragma once
// One timer of a TimerHelper: its id, repeat interval, due time and callback.
#include <functional>

namespace Game::Runtime {

class TimerList;

struct Timer {
  int sn = 0;
  int cycle = 0;     // ms between runs; 0 or less: one-shot
  int deadline = 0;  // ms on the wheel set's clock
  std::function<bool(int)> handler;
  bool deleted = false;
  // The list holding the timer (a wheel slot, the due list), or none while its
  // handler runs and after its handler failed.
  TimerList* container = nullptr;

 private:
  friend class TimerList;
  Timer* prev = nullptr;
  Timer* next = nullptr;
};

}  // namespace Game::Runtime
