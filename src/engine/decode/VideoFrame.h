#pragma once
#include <cstdint>
#include <vector>

namespace Engine::Decode {

// One picture, RGBA, 4 bytes a texel, bottom row first, at `time` seconds of
// pass `loop` through the file. An end marker carries no picture: its time is
// where that pass ends.
struct VideoFrame {
  double time = 0;
  int loop = 0;
  bool end = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Interleaved 16-bit sound from `time` seconds of pass `loop`.
struct AudioChunk {
  double time = 0;
  int loop = 0;
  int channels = 0;
  int frequency = 0;
  std::vector<std::int16_t> samples;
};

struct VideoInfo {
  int width = 0;
  int height = 0;
  // Seconds; 0 when the file does not say.
  double length = 0;
  double frameRate = 0;
  long frameCount = 0;
  bool hasVideo = false;
  bool hasAudio = false;
  int audioChannels = 0;
  int audioFrequency = 0;
};

}  // namespace Engine::Decode
