#pragma once
#include <cstdint>

namespace Engine {

// Whether a director's time moves.
enum class PlayState : std::int32_t { Paused = 0, Playing = 1 };

}  // namespace Engine
