#pragma once
// One timer of a TimerHelper: its id, repeat interval, due time and callback.
// A record fills one cache line. Whether it is cancelled or held by a list is
// kept apart, in a byte of its page's state table, so that cancelling reads a
// small, dense table instead of the record.
#include <cstdint>
#include <functional>

namespace Game::Runtime {

class TimerList;
class TimerMap;

struct alignas(64) Timer {
  std::function<bool(int)> handler;
  int sn = 0;
  int cycle = 0;     // ms between runs; 0 or less: one-shot
  int deadline = 0;  // ms on the wheel set's clock

  bool deleted() const { return (*state & kDeleted) != 0; }
  // Held by a list (a wheel slot, the due list). A cancelled timer stays in its
  // list until the list is next walked; only then is its record free again.
  bool linked() const { return (*state & kLinked) != 0; }

 private:
  friend class TimerList;
  friend class TimerMap;
  enum : std::uint8_t { kInUse = 1, kDeleted = 2, kLinked = 4 };

  std::uint8_t* state = nullptr;  // in the page's state table
  Timer* next = nullptr;
};

}  // namespace Game::Runtime
