// Sound file bytes loaded as an audio clip (content and downloaded resources
// reach AudioClip::Parse through Resources). Bytes that are no sound give an
// AudioClipError; a clip has whole frames of 1 or 2 channels at a rate it
// accepts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto clip = Engine::AudioClip::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav");
    const Engine::PcmSound& s = clip->sound();
    if (s.channels < 1 || s.channels > 2 || s.samples.size() % static_cast<std::size_t>(s.channels) != 0) std::abort();
    if (s.frequency < 1000 || s.frequency > 192000 || !(clip->length() >= 0)) std::abort();
  } catch (const Engine::AudioClipError&) {
  }
  return 0;
}
