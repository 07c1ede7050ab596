#pragma once
// The map from id to Timer of one wheel set: open addressing with linear probing
// in a power-of-two table. Unlike a node-based map it allocates only when it grows
// (it keeps its size after a burst, as the timer records do), and a lookup touches
// one or two cache lines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/timer/Timer.h"

namespace Game::Runtime {

class TimerMap {
 public:
  int size() const { return size_; }
  // Null when the id is not in the map.
  Timer* find(int sn) const;
  // Keyed by tm->sn, which must be positive and not yet in the map.
  void insert(Timer* tm);
  void erase(int sn);
  void clear();

  template <class F>
  void forEach(F f) const {
    for (const Entry& e : entries_)
      if (e.sn != 0) f(e.tm);
  }

 private:
  struct Entry {
    int sn = 0;  // 0: free (ids start at 1)
    Timer* tm = nullptr;
  };
  std::size_t home(int sn) const;
  std::size_t indexOf(int sn) const;  // the entry holding sn, or a free one
  void resize(std::size_t capacity);

  std::vector<Entry> entries_;
  int shift_ = 64;
  int size_ = 0;
};

}  // namespace Game::Runtime
