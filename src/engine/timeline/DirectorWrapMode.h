#pragma once
#include <cstdint>

namespace Engine {

// What a director does when its time reaches the timeline's duration: stop,
// hold the last frame, or start again.
enum class DirectorWrapMode : std::int32_t { Hold = 0, Loop = 1, None = 2 };

}  // namespace Engine
