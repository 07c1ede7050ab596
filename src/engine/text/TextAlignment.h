/*
 * Names three text alignments, stored as 32-bit integers 0 to 2.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

}  // namespace Engine
