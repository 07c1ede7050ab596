#pragma once
// One level of the timing wheel: 256 slots of dialSize ms each.
#include <array>
#include <cstdint>

#include "game/timer/TimerList.h"

namespace Game::Runtime {

class Wheel {
 public:
  static constexpr int dial_scale = 256;

  Wheel(int dialSize, int jiffies_msec, Wheel* nextWheel);
  Wheel(const Wheel&) = delete;
  Wheel& operator=(const Wheel&) = delete;

  // Puts a timer into the slot for its remaining delay (ms).
  void add(int delay, Timer* tm);
  // The slot at head; head moves on (up to dial_scale, which the cascade resets).
  TimerList& nextDial() { return vecDial[head++]; }

  int head = 0;
  std::array<TimerList, dial_scale> vecDial;
  const int dialSize;
  const std::int64_t timeRange;  // level 3's does not fit 32 bits (and is never consulted)
  Wheel* const nextWheel;
  const int jiffies_msec;
};

}  // namespace Game::Runtime
