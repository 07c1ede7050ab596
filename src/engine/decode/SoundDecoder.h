#pragma once
// Ogg Vorbis sound held in memory, decoded whole by FFmpeg's Ogg demuxer and
// Vorbis decoder (nothing else is tried on the bytes).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Decode {

struct DecodedSound {
  int channels = 0;
  int frequency = 0;
  std::vector<std::int16_t> samples;  // interleaved
  // What went wrong, or "".
  std::string error;
};

class SoundDecoder {
 public:
  // Stops with an error past `maxFrames` frames; channels beyond the second are refused.
  static DecodedSound DecodeOggVorbis(std::string_view bytes, std::size_t maxFrames);
};

}  // namespace Engine::Decode
