#pragma once
#include <cstdint>

namespace Engine {

// Whether a video player plays its sound track through its target audio source.
enum class VideoAudioOutputMode : std::int32_t { None, AudioSource };

}  // namespace Engine
