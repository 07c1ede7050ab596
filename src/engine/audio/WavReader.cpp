/*
 * Turns a RIFF WAVE file held in memory into interleaved 16-bit samples. Reader walks the chunks
 * in file order: a format chunk is checked and kept in format_, and the first data chunk is then
 * converted by its rules and ends the walk. Other chunks are stepped over. Every rejection goes
 * through fail, which throws with the sound's name in front.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClipError.h"

namespace Engine {
namespace {

constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kFloatPcm = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  std::uint32_t frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

// Samples of 8 bits are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
// Wider integers keep their top 16 bits, so 24-bit samples skip the lowest byte.
std::int16_t sampleAt(const unsigned char* p, const Format& f) {
  switch (f.bits) {
    case 8: return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16: return static_cast<std::int16_t>(le16(p));
    case 24: return static_cast<std::int16_t>(le16(p + 1));
    default: break;
  }
  std::uint32_t word = le32(p);
  if (f.tag == kIntegerPcm) return static_cast<std::int16_t>(word >> 16);
  float value;
  std::memcpy(&value, &word, sizeof value);
  // NaN would pass through clamp unchanged, and lround has no defined result for it.
  if (std::isnan(value)) return 0;
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

class Reader {
 public:
  Reader(std::string_view bytes, const std::string& name)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()), name_(name) {}

  PcmSound Read() {
    if (size_ < 12 || std::memcmp(data_, "RIFF", 4) != 0 || std::memcmp(data_ + 8, "WAVE", 4) != 0)
      fail("not a RIFF WAVE file");
    bool haveFormat = false;
    // Goes on only while a whole 8-byte chunk header is left, so left cannot wrap below 0.
    for (std::size_t at = 12; at + 8 <= size_;) {
      const unsigned char* id = data_ + at;
      std::size_t length = le32(data_ + at + 4);
      std::size_t body = at + 8, left = size_ - body;
      if (std::memcmp(id, "fmt ", 4) == 0) {
        if (length > left) fail("the 'fmt ' chunk claims " + std::to_string(length) + " bytes, " + std::to_string(left) + " follow");
        ReadFormat(data_ + body, length);
        haveFormat = true;
      } else if (std::memcmp(id, "data", 4) == 0) {
        if (!haveFormat) fail("the 'data' chunk comes before the 'fmt ' chunk");
        // Writers that stream put a placeholder size here; the samples run to the end.
        return Samples(data_ + body, std::min(length, left));
      }
      if (length > left) break;
      // RIFF pads chunks to an even size: one of length 5 takes up 6 bytes.
      at = body + length + (length & 1);
    }
    fail(haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
  }

 private:
  [[noreturn]] void fail(const std::string& why) const { throw AudioClipError(name_ + ": " + why); }

  // Samples relies on these checks: channels is 1 or 2, bits is a whole number of bytes, and
  // blockAlign is neither 0 nor at odds with the two.
  void ReadFormat(const unsigned char* p, std::size_t length) {
    if (length < 16) fail("the 'fmt ' chunk has " + std::to_string(length) + " bytes, 16 at least are needed");
    format_.tag = le16(p);
    format_.channels = le16(p + 2);
    format_.frequency = le32(p + 4);
    format_.blockAlign = le16(p + 12);
    format_.bits = le16(p + 14);
    if (format_.tag == kExtensible) {
      if (length < 40) fail("the extensible 'fmt ' chunk has " + std::to_string(length) + " bytes, 40 are needed");
      // In the extensible layout the real format tag is the first two bytes of the sub-format
      // field at offset 24.
      format_.tag = le16(p + 24);
    }
    const Format& f = format_;
    bool integer = f.tag == kIntegerPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floating = f.tag == kFloatPcm && f.bits == 32;
    if (!integer && !floating)
      fail("sample format " + std::to_string(f.tag) + " of " + std::to_string(f.bits) +
           " bits is not integer PCM of 8, 16, 24 or 32 bits or 32-bit float");
    if (f.channels < 1 || f.channels > 2) fail(std::to_string(f.channels) + " channels; 1 or 2 are supported");
    if (f.frequency < 1000 || f.frequency > 192000)
      fail("a sample rate of " + std::to_string(f.frequency) + " Hz is outside 1000..192000");
    if (f.blockAlign != f.channels * f.bits / 8)
      fail("block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
           " channels of " + std::to_string(f.bits) + " bits");
  }

  PcmSound Samples(const unsigned char* p, std::size_t length) const {
    const Format& f = format_;
    // An incomplete last frame is dropped: 10 bytes with a block align of 4 make 2 frames. The
    // limit is checked before memory is taken for the samples.
    std::size_t frames = length / static_cast<std::size_t>(f.blockAlign);
    if (frames > WavReader::kMaxFrames)
      fail(std::to_string(frames) + " frames is longer than " + std::to_string(WavReader::kMaxFrames));
    PcmSound sound;
    sound.channels = f.channels;
    sound.frequency = static_cast<int>(f.frequency);
    std::size_t count = frames * static_cast<std::size_t>(f.channels), width = static_cast<std::size_t>(f.bits / 8);
    sound.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) sound.samples[i] = sampleAt(p + i * width, f);
    return sound;
  }

  const unsigned char* data_;
  std::size_t size_;
  // Only a reference, so a Reader must not outlive the name it was given.
  const std::string& name_;
  Format format_;
};

}  // namespace

PcmSound WavReader::Read(std::string_view bytes, const std::string& name) { return Reader(bytes, name).Read(); }

}  // namespace Engine
