// PNG bytes given to Texture2D.LoadImage (scripts hand it downloaded images).
// Without a graphics device the load decodes into the texels and stops there.
// Bytes that are no image, or one above the size limit, give false; an image
// gives texels for exactly the size it reports.
#include <cstdint>
#include <cstdlib>

#include "game/ClientLayers.h"
#include "engine/graphics/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  Engine::Texture2D texture(1, 1);
  if (texture.LoadImage(Reflect::Bytes(data, data + size))) {
    int w = texture.width(), h = texture.height();
    if (w < 1 || h < 1 || w > Engine::Texture2D::kMaxSize || h > Engine::Texture2D::kMaxSize) std::abort();
    if (texture.pixels32().size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) std::abort();
  }
  return 0;
}
