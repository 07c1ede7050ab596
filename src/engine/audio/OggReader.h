#pragma once
// Ogg Vorbis files, one or two channels, decoded whole to 16-bit samples
// (by FFmpeg, in the decode library).
#include <string>
#include <string_view>

#include "engine/audio/PcmSound.h"

namespace Engine {

class OggReader {
 public:
  // Throws AudioClipError "<name>: <what is wrong>".
  static PcmSound Read(std::string_view bytes, const std::string& name);
};

}  // namespace Engine
