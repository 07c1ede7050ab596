/*
 * Names the ways a texture can be sampled beyond its edges.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class TextureWrapMode : std::int32_t { Repeat = 0, Clamp = 1, Mirror = 2 };

}  // namespace Engine
