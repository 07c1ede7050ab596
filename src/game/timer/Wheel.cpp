/*
 * Derives a wheel's constants from dialSize: 5120 ms is 256 jiffies, so dialShift is 8.
 */
#include "game/timer/Wheel.h"

#include <bit>

namespace Game::Runtime {

Wheel::Wheel(int dialSize, Wheel* nextWheel)
    : dialSize(dialSize),
      timeRange(std::int64_t{dialSize} * dial_scale),
      nextWheel(nextWheel),
      dialShift(std::countr_zero(static_cast<unsigned>(dialSize / jiffies_msec))) {}

}  // namespace Game::Runtime
