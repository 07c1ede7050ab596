#pragma once
// One level of the timing wheel: 256 slots of dialSize ms each.
#include <array>
#include <cstdint>

#include "game/timer/TimerList.h"

namespace Game::Runtime {

class Wheel {
 public:
  static constexpr int dial_scale = 256;
  static constexpr int jiffies_msec = 20;  // the base jiffy

  // dialSize: jiffies_msec times a power of dial_scale.
  Wheel(int dialSize, Wheel* nextWheel);
  Wheel(const Wheel&) = delete;
  Wheel& operator=(const Wheel&) = delete;

  // Puts a timer into the slot for its remaining delay (ms): at least this
  // wheel's dialSize, except on the finest wheel.
  void add(int delay, Timer* tm) {
    // dialSize is jiffies_msec << dialShift and the dividend is never negative,
    // so the division by dialSize is a division by a constant and a shift.
    int slots = (delay + jiffies_msec - dialSize) / jiffies_msec >> dialShift;
    vecDial[(head + slots) % dial_scale].append(tm);
  }
  // The slot at head; head moves on (up to dial_scale, which the cascade resets).
  TimerList& nextDial() { return vecDial[head++]; }

  int head = 0;
  std::array<TimerList, dial_scale> vecDial;
  const int dialSize;
  const std::int64_t timeRange;  // level 3's does not fit 32 bits (and is never consulted)
  Wheel* const nextWheel;

 private:
  const int dialShift;
};

}  // namespace Game::Runtime
