#include "engine/audio/OggReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <string>
#include <memory>

#include "engine/audio/AudioClipError.h"
#include "engine/audio/WavReader.h"

namespace Engine {
namespace {

constexpr int kFirstArena = 256 << 10;
constexpr int kMaxArena = 16 << 20;

struct Closer {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Why the comment header cannot be what it claims, or "". stb_vorbis takes
// the comment count on trust and, failing to make room for it, walks every
// claimed comment on its way out: billions of empty steps. Each comment takes
// four bytes at least, so a count larger than a quarter of what follows is a lie.
std::string commentProblem(std::string_view bytes) {
  std::size_t at = bytes.find(std::string_view("\x03vorbis", 7));
  if (at == std::string_view::npos) return "";
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size() - at - 7;
  if (left < 4) return "";
  std::size_t vendor = le32(p + at + 7);
  if (vendor > left - 4) return "the vendor text claims " + std::to_string(vendor) + " bytes";
  left -= 4 + vendor;
  if (left < 4) return "";
  std::size_t comments = le32(p + bytes.size() - left);
  if (comments > (left - 4) / 4)
    return "the comment header claims " + std::to_string(comments) + " comments in " + std::to_string(left - 4) +
           " bytes";
  return "";
}

}  // namespace

PcmSound OggReader::Read(std::string_view bytes, const std::string& name) {
  auto fail = [&name](const std::string& why) { return AudioClipError(name + ": " + why); };
  if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") throw fail("not an Ogg file");
  if (bytes.size() > INT_MAX) throw fail("larger than 2 GB");
  if (std::string problem = commentProblem(bytes); !problem.empty()) throw fail(problem);
  // The decoder works inside a block of ours: stb_vorbis leaks what it took
  // on some of its error paths, and a block bounds what a stream's tables may
  // take. A stream that needs more than a block gets a larger one, up to kMaxArena.
  int error = 0;
  std::unique_ptr<char[]> arena;
  std::unique_ptr<stb_vorbis, Closer> vorbis;
  for (int size = kFirstArena;; size *= 4) {
    vorbis.reset();
    arena.reset(new char[static_cast<std::size_t>(size)]);
    stb_vorbis_alloc block{arena.get(), size};
    vorbis.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &error, &block));
    if (vorbis || error != VORBIS_outofmem) break;
    if (size >= kMaxArena) throw fail("its decoder tables need more than " + std::to_string(kMaxArena >> 20) + " MB");
  }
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
