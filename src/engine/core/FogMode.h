/*
 * Lists the fog modes with fixed 32-bit values; zero names none.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class FogMode : std::int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

}  // namespace Engine
