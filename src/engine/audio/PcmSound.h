#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// Decoded sound: interleaved 16-bit samples.
struct PcmSound {
  int channels = 0;
  int frequency = 0;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels == 0 ? 0 : samples.size() / static_cast<std::size_t>(channels); }
};

}  // namespace Engine
