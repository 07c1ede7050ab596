#include "engine/audio/OggReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <memory>

#include "engine/audio/AudioClipError.h"
#include "engine/audio/WavReader.h"

namespace Engine {
namespace {

struct Closer {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

PcmSound OggReader::Read(std::string_view bytes, const std::string& name) {
  auto fail = [&name](const std::string& why) { return AudioClipError(name + ": " + why); };
  if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") throw fail("not an Ogg file");
  if (bytes.size() > INT_MAX) throw fail("larger than 2 GB");
  int error = 0;
  std::unique_ptr<stb_vorbis, Closer> vorbis(stb_vorbis_open_memory(
      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &error, nullptr));
  if (!vorbis) throw fail("not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
  stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels < 1 || info.channels > 2) throw fail(std::to_string(info.channels) + " channels; 1 or 2 are supported");
  if (info.sample_rate < 1000 || info.sample_rate > 192000)
    throw fail("a sample rate of " + std::to_string(info.sample_rate) + " Hz is outside 1000..192000");
  PcmSound sound;
  sound.channels = info.channels;
  sound.frequency = static_cast<int>(info.sample_rate);
  // Decoded a frame at a time, so that a stream that claims or expands to
  // more than the longest sound stops there instead of taking the memory.
  constexpr int kChunk = 4096;
  const std::size_t limit = WavReader::kMaxFrames * static_cast<std::size_t>(info.channels);
  for (;;) {
    std::size_t at = sound.samples.size();
    sound.samples.resize(at + kChunk * static_cast<std::size_t>(info.channels));
    int frames = stb_vorbis_get_samples_short_interleaved(vorbis.get(), info.channels, sound.samples.data() + at,
                                                          kChunk * info.channels);
    sound.samples.resize(at + static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels));
    if (frames <= 0) break;
    if (sound.samples.size() > limit)
      throw fail("longer than " + std::to_string(WavReader::kMaxFrames) + " frames");
  }
  int last = stb_vorbis_get_error(vorbis.get());
  if (sound.samples.empty()) throw fail("no audio in the stream (decoder error " + std::to_string(last) + ")");
  return sound;
}

}  // namespace Engine
