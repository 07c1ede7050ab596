#pragma once
#include <cstdint>

namespace Engine {

// How a positional sound fades between its min and max distance:
// Logarithmic as minDistance / distance, Linear to silence at maxDistance.
enum class AudioRolloffMode : std::int32_t { Logarithmic, Linear };

}  // namespace Engine
