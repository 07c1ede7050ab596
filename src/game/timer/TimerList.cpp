#include "game/timer/TimerList.h"

namespace Game::Runtime {

void TimerList::append(Timer* tm) {
  tm->prev = last_;
  tm->next = nullptr;
  if (last_ != nullptr)
    last_->next = tm;
  else
    first_ = tm;
  last_ = tm;
  tm->container = this;
}

void TimerList::remove(Timer* tm) {
  if (tm->prev != nullptr)
    tm->prev->next = tm->next;
  else
    first_ = tm->next;
  if (tm->next != nullptr)
    tm->next->prev = tm->prev;
  else
    last_ = tm->prev;
  tm->prev = tm->next = nullptr;
  tm->container = nullptr;
}

Timer* TimerList::popFront() {
  Timer* tm = first_;
  if (tm != nullptr) remove(tm);
  return tm;
}

}  // namespace Game::Runtime
