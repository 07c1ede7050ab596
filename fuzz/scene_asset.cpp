// A scene (.unity) as the engine reads it, with every type of the
// program registered, so its component types and their fields are checked as
// in the client: the file parses and checks or fails with AssetFormatError.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scene/AssetFormatError.h"
#include "engine/scene/SceneAsset.h"
#include "game/ClientLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  try {
    auto asset = Engine::SceneAsset::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!asset) std::abort();
  } catch (const Engine::AssetFormatError&) {
  }
  return 0;
}
