// Colours written as hexadecimal text, as game data and scripts give them:
// any bytes either make a colour whose channels lie in 0..1 or are refused
// with std::invalid_argument.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "game/effects/ColorUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Engine::Color c = Game::Runtime::ColorUtility::HexToColor(text);
    for (float channel : {c.r, c.g, c.b, c.a})
      if (!(channel >= 0 && channel <= 1)) std::abort();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
