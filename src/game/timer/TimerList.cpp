/*
 * Links and unlinks timers through their own next pointers, keeping first_ and last_ both null
 * when the list is empty.
 */
#include "game/timer/TimerList.h"

namespace Game::Runtime {

void TimerList::appendAll(TimerList& other) {
  // Going on would set last_ to null while this list may still hold timers.
  if (other.first_ == nullptr) return;
  (last_ != nullptr ? last_->next : first_) = other.first_;
  last_ = other.last_;
  other.forget();
}

int TimerList::size() const {
  int n = 0;
  for (const Timer* tm = first_; tm != nullptr; tm = tm->next) ++n;
  return n;
}

Timer* TimerList::popFront() {
  Timer* tm = first_;
  if (tm == nullptr) return nullptr;
  first_ = tm->next;
  if (first_ == nullptr) last_ = nullptr;
  tm->next = nullptr;
  return tm;
}

}  // namespace Game::Runtime
