#pragma once
#include <cstdint>

namespace Engine {

// Which clock an animator advances by: the scaled frame time, or the
// unscaled one (it moves on while the game's time is paused).
enum class AnimatorUpdateMode : std::int32_t { Normal = 0, UnscaledTime = 2 };

}  // namespace Engine
