// A bitmap font's glyph table as BitmapFont::Parse reads it, before its atlas.
// A table that parses must keep what the format promises: a positive size
// and line height, an ascent within the line, and every glyph's rectangle and
// advance in range; laying out text with it must then work for any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ClientLayers.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (Game::Runtime::RegisterClientLayers(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Engine::BitmapFont> font;
  try {
    font = Engine::BitmapFont::Parse(text, "fuzz.json");
  } catch (const Engine::AssetFormatError&) {
    return 0;
  }
  if (!font || font->fontSize() < 1 || font->fontSize() > 1024 || font->entries().empty()) std::abort();
  float line = font->LineHeight(font->fontSize()), ascent = font->Ascent(font->fontSize());
  if (!(line >= 1 && line <= 10000) || !(ascent >= 0 && ascent <= line)) std::abort();
  for (const auto& [character, entry] : font->entries()) {
    const Engine::Rect& r = entry.rect;
    if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.x > 8192 || r.y > 8192 || r.width > 8192 ||
        r.height > 8192)
      std::abort();
    if (!(entry.advance >= 0 && entry.advance <= 10000)) std::abort();
  }
  // Without an atlas every glyph is left out, but the layout still runs over the table.
  Engine::TextStyle style;
  style.fontSize = 1 + static_cast<int>(size % 64);
  Engine::TextLayout::Build(*font, text.substr(0, 64), style);
  return 0;
}
