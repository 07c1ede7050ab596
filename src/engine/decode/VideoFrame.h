#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Decode {

// One picture at `time` seconds of pass `loop` through the file, either RGBA
// (4 bytes a texel, bottom row first) or, from a decoder asked for planes, the
// decoder's own Y, U and V planes of 4:2:0 (top row first, each row
// `strides[i]` bytes, a multiple of 4; U and V of half the width and height,
// rounded up), kept alive by `planesOwner`. An end marker carries no
// picture: its time is where that pass ends.
struct VideoFrame {
  double time = 0;
  int loop = 0;
  bool end = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* planes[3] = {nullptr, nullptr, nullptr};
  int strides[3] = {0, 0, 0};
  std::unique_ptr<void, void (*)(void*)> planesOwner{nullptr, nullptr};

  // By the owner, which a move takes along (the plane pointers stay behind).
  bool hasPlanes() const { return planesOwner != nullptr; }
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
