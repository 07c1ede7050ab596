#pragma once
// The pages a font's glyphs are packed into (skyline packing, stb_rect_pack).
// When a glyph fits in no page a new page is added, as large as the glyph
// needs if that is more than the usual page size. Pages start transparent and
// reach the device when next asked for.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Texture2D.h"

namespace Engine {

class GlyphAtlas {
 public:
  struct Place {
    int page;
    int x;  // texel of the cell's bottom-left corner
    int y;
    int pageSize;  // the page's side in texels
  };

  explicit GlyphAtlas(int pageSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Copies a cell of RGBA texels (rows top first) into a page, with a clear
  // texel of margin around it so that filtering never reaches a neighbour.
  // Throws std::invalid_argument for a cell larger than any texture.
  Place Add(int width, int height, const std::vector<std::uint8_t>& rgba);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int pageSize() const { return pageSize_; }
  // The page with every glyph added so far applied.
  Texture2D* Page(int index);

 private:
  struct Packer;

  int pageSize_;
  std::vector<std::unique_ptr<Packer>> pages_;
};

}  // namespace Engine
