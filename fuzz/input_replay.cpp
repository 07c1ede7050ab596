// An input replay file (`game-client --input`) as the client reads it before
// the first frame: it parses and checks in full, or fails with
// InputReplayError. What it gives is in frame order, every frame 1 or later.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputReplay.h"
#include "engine/input/InputReplayError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string source = "fuzz.json";
  try {
    auto events =
        Engine::InputReplay::Parse(std::string_view(reinterpret_cast<const char*>(data), size), source);
    long frame = 1;
    for (const auto& e : events) {
      if (e.frame < frame) std::abort();
      frame = e.frame;
    }
  } catch (const Engine::InputReplayError&) {
  }
  return 0;
}
