/*
 * Packs glyph cells into square textures and reports where each one landed. Add tries the existing
 * pages in order, opens a new one when none has room, writes the texels on the CPU side and marks
 * the page dirty. Page applies pending texels before handing out the texture, so callers should
 * fetch it through Page after adding glyphs.
 */
#include "engine/text/GlyphAtlas.h"

#include <stb_rect_pack.h>

#include <stdexcept>
#include <string>

namespace Engine {

// The packing context points into nodes and into itself, so a Packer must not move; holding it by
// unique_ptr keeps it in place when the page list grows.
struct GlyphAtlas::Packer {
  // One node per texel of width lets stb_rect_pack work without rounding widths up.
  explicit Packer(int size) : nodes(static_cast<std::size_t>(size)), texture(size, size) {
    stbrp_init_target(&context, size, size, nodes.data(), size);
    texture.SetName("Font Texture");
    texture.SetPixels(std::vector<Color>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), Color::clear()));
  }

  bool Pack(int width, int height, stbrp_rect& rect) {
    rect = {};
    rect.w = width;
    rect.h = height;
    return stbrp_pack_rects(&context, &rect, 1) == 1 && rect.was_packed;
  }

  stbrp_context context{};
  std::vector<stbrp_node> nodes;
  Texture2D texture;
  // Starts true so that even the cleared texels are applied on first use.
  bool dirty = true;
};

namespace {

constexpr int kMargin = 1;

int pageSizeFor(int side, int usual) {
  // Doubles until the side fits: usual 512 and side 1100 give 2048.
  int size = usual;
  while (size < side) size *= 2;
  return size;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) {
  if (pageSize < 8 || pageSize > Texture2D::kMaxSize)
    throw std::invalid_argument("GlyphAtlas: page size " + std::to_string(pageSize) + " is not in 8.." +
                                std::to_string(Texture2D::kMaxSize));
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Place GlyphAtlas::Add(int width, int height, const std::vector<std::uint8_t>& rgba) {
  int w = width + 2 * kMargin, h = height + 2 * kMargin;
  if (w > Texture2D::kMaxSize || h > Texture2D::kMaxSize)
    throw std::invalid_argument("GlyphAtlas: a glyph of " + std::to_string(width) + "x" + std::to_string(height) +
                                " texels is larger than a font page can be");
  stbrp_rect rect{};
  int page = 0;
  while (page < pageCount() && !pages_[static_cast<std::size_t>(page)]->Pack(w, h, rect)) ++page;
  if (page == pageCount()) {
    pages_.push_back(std::make_unique<Packer>(pageSizeFor(std::max(w, h), pageSize_)));
    // Cannot fail for lack of room: the page is empty and at least as large as the cell.
    pages_.back()->Pack(w, h, rect);
  }
  Packer& packer = *pages_[static_cast<std::size_t>(page)];
  int x0 = rect.x + kMargin, y0 = rect.y + kMargin;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const std::uint8_t* t = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)) * 4];
      // Input rows run top first and texture rows bottom first, so rows are flipped. With y0 1 and
      // height 14, row 0 goes to y 14 and row 13 to y 1.
      packer.texture.SetPixel(x0 + col, y0 + height - 1 - row, {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f});
    }
  packer.dirty = true;
  return {page, x0, y0, packer.texture.width()};
}

Texture2D* GlyphAtlas::Page(int index) {
  Packer& packer = *pages_.at(static_cast<std::size_t>(index));
  // Applying here rather than in Add lets many new glyphs share one upload.
  if (packer.dirty) {
    packer.texture.Apply(false);
    packer.dirty = false;
  }
  return &packer.texture;
}

}  // namespace Engine
