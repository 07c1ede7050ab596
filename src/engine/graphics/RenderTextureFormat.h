#pragma once
#include <cstdint>

namespace Engine {

// The colour format of a RenderTexture; Default is ARGB32.
enum class RenderTextureFormat : std::int32_t { ARGB32 = 0, ARGB4444 = 5, Default = 7 };

}  // namespace Engine
