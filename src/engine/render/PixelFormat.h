#pragma once
// How the device stores a texture's texels. Uploads always come as 8-bit
// RGBA or RGB; RGBA4 is stored with 4 bits a channel.
#include <cstdint>

namespace Engine::Render {

enum class PixelFormat : std::int32_t { RGB8, RGBA8, RGBA4 };

}  // namespace Engine::Render
