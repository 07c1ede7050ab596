#pragma once
#include <cstdint>

namespace Engine {

// How a Texture2D stores its texels.
enum class TextureFormat : std::int32_t { ARGB4444 = 2, RGB24 = 3, RGBA32 = 4 };

}  // namespace Engine
