/*
 * Names the texture filters, with fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class FilterMode : std::int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };

}  // namespace Engine
