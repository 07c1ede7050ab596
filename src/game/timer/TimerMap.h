#pragma once
// The map from id to Timer of one wheel set, and the owner of the timer records.
// Ids are handed out in sequence, so a record is found by arithmetic on its id:
// records sit in pages of 256 consecutive ids, each page with a byte of state
// per record. Adding writes memory in order, cancelling reads and writes one
// state byte, and nothing is allocated except a page per 256 timers. A page goes back to a spare list once every timer in it is done, so the
// memory follows the timers alive, not the ids handed out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "game/timer/Timer.h"

namespace Game::Runtime {

class TimerMap {
 public:
  TimerMap() = default;
  ~TimerMap();
  TimerMap(const TimerMap&) = delete;
  TimerMap& operator=(const TimerMap&) = delete;

  // Timers in the map: added, and neither cancelled nor finished.
  int size() const { return size_; }
  // Null when the id is not in the map. Reads the state table, not the record.
  Timer* find(int sn) const;
  // The record of a new timer with this id, which must be positive and greater
  // than every id inserted before. The timer is in the map.
  template <class Handler>
  Timer* insert(int sn, Handler&& handler) {
    if (current_ == nullptr || (sn >> kPageBits) != (lastSn_ >> kPageBits)) insertOnNewPage(sn);
    lastSn_ = sn;
    Timer* tm = take(current_, sn);
    // A free record's handler is empty, so it is simply built over: assigning
    // would first read the old one from a line the record has not touched yet.
    ::new (&tm->handler) std::function<bool(int)>(std::forward<Handler>(handler));
    return tm;
  }
  struct Erased {
    Timer* tm;    // null when the id was not in the map
    bool failed;  // its handler failed: no list holds it
  };
  // Takes the timer with this id out of the map and marks it deleted; its record
  // stays in use until it is released. Reads the state table, not the record.
  Erased erase(int sn);
  bool deleted(const Timer* tm) const { return (stateOf(tm->sn) & kDeleted) != 0; }
  // Its handler failed: it stays in the map, placed nowhere, and never runs again.
  void markFailed(const Timer* tm) { stateOf(tm->sn) |= kFailed; }
  // The record holds no timer any more: its handler is dropped and the timer,
  // if still in the map, leaves it.
  void release(Timer* tm);
  // Drops every record. `keep`, the timer whose handler is running (if any),
  // stays valid until the next clear.
  void clear(Timer* keep = nullptr);

  template <class F>
  void forEach(F f) {
    for (Page* page : pages_)
      if (page != nullptr)
        for (int i = 0; i < kPageSize; ++i)
          if ((page->states[i] & ~kFailed) == kInUse) f(&page->records[i]);
  }

 private:
  static constexpr int kPageBits = 8;
  static constexpr int kPageSize = 1 << kPageBits;
  enum : std::uint8_t { kInUse = 1, kDeleted = 2, kFailed = 4 };
  struct Page {
    std::array<Timer, kPageSize> records;
    std::array<std::uint8_t, kPageSize> states{};
    int inUse = 0;
  };
  // Pages are cut from large blocks that the system may back with huge pages:
  // a million timers then need a few dozen address translations instead of
  // thousands, and translations are what random cancelling waits on.
  class Slab {
   public:
    static constexpr std::size_t kBytes = std::size_t{2} << 20;
    static constexpr int kPages = static_cast<int>(kBytes / sizeof(Page));
    Slab();
    ~Slab();
    Slab(const Slab&) = delete;
    Slab& operator=(const Slab&) = delete;
    bool full() const { return cut_ == kPages; }
    bool holds(const Timer* tm) const;
    Page* cut();

   private:
    Page* pages_;
    int cut_ = 0;
  };

  void insertOnNewPage(int sn);
  Timer* take(Page* page, int sn) {
    ++page->inUse;
    ++size_;
    const int i = sn & (kPageSize - 1);
    page->states[i] = kInUse;
    Timer* tm = &page->records[i];
    tm->sn = sn;
    return tm;
  }
  Page* pageOf(int sn) const;
  std::uint8_t& stateOf(int sn) const { return pageOf(sn)->states[sn & (kPageSize - 1)]; }
  void dropLeadingDone();
  Page* newPage();
  void retireIfDone(std::int64_t page);

  std::vector<Page*> pages_;  // pages_[i] holds the ids of page firstPage_ + i; null once done
  std::int64_t firstPage_ = 0;
  std::size_t leadingDone_ = 0;  // pages_ starts with this many nulls
  Page* current_ = nullptr;  // the page new ids go to
  std::vector<Page*> spare_;  // every record free
  std::vector<std::unique_ptr<Slab>> slabs_;
  std::unique_ptr<Slab> orphan_;  // holds clear's `keep`
  int lastSn_ = 0;
  int size_ = 0;
};

}  // namespace Game::Runtime
