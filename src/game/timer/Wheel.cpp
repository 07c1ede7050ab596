#include "game/timer/Wheel.h"

namespace Game::Runtime {

Wheel::Wheel(int dialSize, int jiffies_msec, Wheel* nextWheel)
    : dialSize(dialSize),
      timeRange(std::int64_t{dialSize} * dial_scale),
      nextWheel(nextWheel),
      jiffies_msec(jiffies_msec) {}

void Wheel::add(int delay, Timer* tm) {
  int slot = (head + (delay + jiffies_msec - dialSize) / dialSize) % dial_scale;
  vecDial[slot].append(tm);
}

}  // namespace Game::Runtime
