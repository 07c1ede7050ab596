#pragma once
#include <cstdint>

namespace Engine {

// The clock a director's time follows: the scaled frame time, the unscaled
// one, or only what scripts set.
enum class DirectorUpdateMode : std::int32_t { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

}  // namespace Engine
