#pragma once
// One timer of a TimerHelper: its id, repeat interval, due time and callback.
// A record fills one cache line. Whether it is cancelled is kept apart, in its page's state table (TimerMap),
// so that cancelling reads a small, dense table instead of the record.
#include <functional>

namespace Game::Runtime {

class TimerList;

struct alignas(64) Timer {
  std::function<bool(int)> handler;
  int sn = 0;
  int cycle = 0;     // ms between runs; 0 or less: one-shot
  int deadline = 0;  // ms on the wheel set's clock

 private:
  friend class TimerList;
  Timer* next = nullptr;
};

}  // namespace Game::Runtime
