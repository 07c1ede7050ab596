#pragma once
#include <cstdint>

namespace Engine {

// Where a video player's pictures go besides its own texture: also into its
// target render texture, or nowhere else.
enum class VideoRenderMode : std::int32_t { RenderTexture, APIOnly };

}  // namespace Engine
