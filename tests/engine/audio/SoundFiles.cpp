/*
 * Produces the sound data for the media tests. Wav packs a sine into samples and puts a 44-byte
 * header in front; Ffmpeg hands a command line to the shell.
 */
#include "engine/audio/SoundFiles.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace MediaFixtures {
namespace {

// Writes the low bytes first, as RIFF requires. Negative samples arrive as two's complement, so
// cutting off the high bytes keeps their value.
void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

std::string Wav(int tag, int bits, int channels, int frequency, int frames, double hz) {
  std::string data;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      double v = std::sin(2 * std::numbers::pi * hz * f / frequency) * 0.9;
      if (tag == 3) {
        float x = static_cast<float>(v);
        std::uint32_t word;
        std::memcpy(&word, &x, 4);
        put(data, word, 4);
      } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, unlike the signed wider formats.
        put(data, static_cast<std::uint64_t>(std::lround(v * 127) + 128), 1);
      } else {
        auto full = static_cast<std::int64_t>(std::llround(v * (std::pow(2.0, bits - 1) - 1)));
        put(data, static_cast<std::uint64_t>(full), bits / 8);
      }
    }
  std::string wav = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, plus the samples.
  put(wav, 36 + data.size(), 4);
  wav += "WAVEfmt ";
  put(wav, 16, 4);
  put(wav, static_cast<std::uint64_t>(tag), 2);
  put(wav, static_cast<std::uint64_t>(channels), 2);
  put(wav, static_cast<std::uint64_t>(frequency), 4);
  put(wav, static_cast<std::uint64_t>(frequency * channels * bits / 8), 4);
  put(wav, static_cast<std::uint64_t>(channels * bits / 8), 2);
  put(wav, static_cast<std::uint64_t>(bits), 2);
  wav += "data";
  put(wav, data.size(), 4);
  return wav + data;
}

bool Ffmpeg(const std::string& arguments) {
  // The arguments reach the shell unchanged, so callers quote their paths.
  std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace MediaFixtures
