#pragma once
#include <cstdint>

namespace Engine {

// What a camera clears before it draws.
enum class CameraClearFlags : std::int32_t { SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace Engine
