// An asset file's JSON as Resources loads it: it parses into a RuntimeAnimatorController or
// fails with AssetFormatError naming the file and the field.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ClientLayers.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/AssetFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  try {
    auto asset = Engine::RuntimeAnimatorController::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.controller");
    if (!asset) std::abort();
  } catch (const Engine::AssetFormatError&) {
  }
  return 0;
}
