#pragma once
// An intrusive singly linked list of timers: a wheel slot or the due list.
// Appending, taking the first and moving a whole list cost constant time and
// allocate nothing.
#include "game/timer/Timer.h"

namespace Game::Runtime {

class TimerList {
 public:
  TimerList() = default;
  TimerList(const TimerList&) = delete;
  TimerList& operator=(const TimerList&) = delete;

  bool empty() const { return first_ == nullptr; }
  Timer* front() const { return first_; }
  Timer* back() const { return last_; }
  // Walks the list: for diagnostics.
  int size() const;
  void append(Timer* tm) {
    tm->next = nullptr;
    (last_ != nullptr ? last_->next : first_) = tm;
    last_ = tm;
  }
  // Moves every timer of `other` to the end of this list, in order.
  void appendAll(TimerList& other);
  // The first timer, taken off the list; null when the list is empty.
  Timer* popFront();
  // Takes every timer for which `gone` holds off the list, handing each to `drop`.
  template <class Gone, class Drop>
  void removeIf(Gone gone, Drop drop);
  // Forgets every timer without touching them (their owner drops them).
  void forget() { first_ = last_ = nullptr; }

 private:
  Timer* first_ = nullptr;
  Timer* last_ = nullptr;
};

template <class Gone, class Drop>
void TimerList::removeIf(Gone gone, Drop drop) {
  Timer* kept = nullptr;
  for (Timer* tm = first_; tm != nullptr;) {
    Timer* next = tm->next;
    if (gone(tm)) {
      (kept != nullptr ? kept->next : first_) = next;
      tm->next = nullptr;
      drop(tm);
    } else {
      kept = tm;
    }
    tm = next;
  }
  last_ = kept;
}

}  // namespace Game::Runtime
