#include "engine/audio/OggReader.h"

#include "engine/audio/AudioClipError.h"
#include "engine/audio/WavReader.h"
#include "engine/decode/SoundDecoder.h"

namespace Engine {

// Decoded by FFmpeg rather than stb_vorbis: the stb_vorbis that the system
// ships writes out of bounds on crafted setup headers.
PcmSound OggReader::Read(std::string_view bytes, const std::string& name) {
  if (bytes.substr(0, 4) != "OggS") throw AudioClipError(name + ": not an Ogg file");
  Decode::DecodedSound decoded = Decode::SoundDecoder::DecodeOggVorbis(bytes, WavReader::kMaxFrames);
  if (!decoded.error.empty()) throw AudioClipError(name + ": " + decoded.error);
  PcmSound sound;
  sound.channels = decoded.channels;
  sound.frequency = decoded.frequency;
  sound.samples = std::move(decoded.samples);
  return sound;
}

}  // namespace Engine
