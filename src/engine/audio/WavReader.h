#pragma once
// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float
// (plain or in the extensible layout), one or two channels, made 16-bit.
#include <string>
#include <string_view>

#include "engine/audio/PcmSound.h"

namespace Engine {

class WavReader {
 public:
  // The longest sound accepted, in frames (about 20 minutes at 48 kHz).
  static constexpr std::size_t kMaxFrames = std::size_t{1} << 26;

  // Throws AudioClipError "<name>: <what is wrong>".
  static PcmSound Read(std::string_view bytes, const std::string& name);
};

}  // namespace Engine
