// A shader asset's JSON as Resources loads it. Without a graphics device the
// load reads and checks every field and compiles nothing, which is all the
// outside text decides: the asset parses or fails with AssetFormatError.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ClientLayers.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/AssetFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  try {
    auto shader = Engine::Shader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.shader");
    if (!shader || shader->passCount() < 1) std::abort();
  } catch (const Engine::AssetFormatError&) {
  }
  return 0;
}
