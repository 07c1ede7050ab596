/*
 * Rasterises a font file's characters on demand through FreeType and caches the results by
 * character, size and outline width. On a cache miss Glyph calls Rasterise, which renders the fill
 * and, if asked, a stroked copy, merges them into one RGBA cell and adds it to the atlas. The
 * methods share one FreeType face whose current pixel size is mutable state, so each sets the size
 * it needs before reading metrics, glyphs or kerning.
 */
#include "engine/text/DynamicFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/AssetFormatError.h"

namespace Engine {

// Owns the FreeType handles. They start null so that the destructor can clean up after a
// DynamicFont constructor that threw halfway.
struct DynamicFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int size = 0;

  ~Face() {
    // The stroker and the face were made from the library, so they must be released before it.
    if (stroker != nullptr) FT_Stroker_Done(stroker);
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  void SetSize(int pixels) {
    // The initial 0 never equals a clamped size, so the first call does reach FreeType.
    if (pixels == size) return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    size = pixels;
  }
};

namespace {

int clampSize(int size) { return std::clamp(size, 1, DynamicFont::kMaxSize); }

// Packs three values into separate bits: the character in bits 0-20 (U+10FFFF fits), the size in
// bits 21-31 (up to 2047, above kMaxSize) and the outline from bit 32. Raising kMaxSize past 2047
// would make keys collide.
std::uint64_t keyOf(char32_t character, int size, int outline64) {
  return static_cast<std::uint64_t>(character) | static_cast<std::uint64_t>(size) << 21 |
         static_cast<std::uint64_t>(outline64) << 32;
}

// A rendered glyph's coverage and where its top-left texel sits from the pen.
struct Coverage {
  // top is measured upward from the baseline while rows run downward, so the lower edge is top -
  // rows.
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<std::uint8_t> alpha;
};

// Renders `glyph` (consumed) into 8-bit coverage.
Coverage render(FT_Glyph glyph) {
  Coverage c;
  // The last argument makes FreeType destroy the original glyph on success and put the bitmap
  // glyph in its place. On failure the original stays, so the single FT_Done_Glyph below frees the
  // right object either way.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& b = bitmap->bitmap;
    c.left = bitmap->left;
    c.top = bitmap->top;
    c.width = static_cast<int>(b.width);
    c.rows = static_cast<int>(b.rows);
    c.alpha.resize(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.rows));
    // Copied by pitch because FreeType's rows may be padded beyond the width.
    for (int y = 0; y < c.rows; ++y)
      for (int x = 0; x < c.width; ++x)
        c.alpha[static_cast<std::size_t>(y * c.width + x)] = b.buffer[static_cast<std::ptrdiff_t>(y) * b.pitch + x];
  }
  FT_Done_Glyph(glyph);
  return c;
}

// Writes `c` into channel `channel` of an RGBA cell whose top-left is at (left, top) from the pen.
void blit(const Coverage& c, int left, int top, int cellWidth, int channel, std::vector<std::uint8_t>& cell) {
  // Both offsets must be 0 or more and the coverage must fit the cell, which holds because
  // Rasterise sizes the cell as the union of both boxes. Coverage at left 2, top 10 in a cell at
  // left 0, top 12 starts at column 2, row 2.
  int dx = c.left - left, dy = top - c.top;
  for (int y = 0; y < c.rows; ++y)
    for (int x = 0; x < c.width; ++x)
      cell[(static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(cellWidth) + static_cast<std::size_t>(x + dx)) * 4 +
           static_cast<std::size_t>(channel)] = c.alpha[static_cast<std::size_t>(y * c.width + x)];
}

}  // namespace

DynamicFont::DynamicFont(const std::string& path, int fontSize, int pageSize)
    : Font(fontSize), path_(path), face_(std::make_unique<Face>()), atlas_(pageSize) {
  if (fontSize < 1 || fontSize > kMaxSize)
    throw std::invalid_argument("DynamicFont: size " + std::to_string(fontSize) + " is not in 1.." +
                                std::to_string(kMaxSize));
  if (FT_Init_FreeType(&face_->library) != 0) throw AssetFormatError(path + ": FreeType cannot start");
  if (FT_Error e = FT_New_Face(face_->library, path.c_str(), 0, &face_->face); e != 0)
    throw AssetFormatError(path + ": not a font file FreeType can open (error " + std::to_string(e) + ")");
  // With this map selected, character codes can be passed to FreeType as Unicode values.
  if (FT_Select_Charmap(face_->face, FT_ENCODING_UNICODE) != 0)
    throw AssetFormatError(path + ": the font has no Unicode character map");
  if (FT_Stroker_New(face_->library, &face_->stroker) != 0) throw AssetFormatError(path + ": FreeType cannot stroke outlines");
  SetName(face_->face->family_name != nullptr ? face_->face->family_name : path);
}

// Defined here, where Face is complete, as unique_ptr needs to delete it.
DynamicFont::~DynamicFont() = default;

float DynamicFont::Ascent(int size) {
  face_->SetSize(clampSize(size));
  // FreeType metrics are in 1/64 pixel: 832 means 13 pixels.
  return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

float DynamicFont::LineHeight(int size) {
  face_->SetSize(clampSize(size));
  return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

std::optional<FontGlyph> DynamicFont::Glyph(char32_t character, int size, float outline) {
  size = clampSize(size);
  // The outline is rounded to 1/64 pixel, so 1.5 becomes 96, and widths that round alike share a
  // cache entry.
  int outline64 = static_cast<int>(std::lround(std::clamp(outline, 0.0f, static_cast<float>(size)) * 64.0f));
  std::uint64_t key = keyOf(character, size, outline64);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  FontGlyph glyph = Rasterise(character, size, outline64);
  // Glyphs with nothing to draw are cached as well, so a space is loaded once per key.
  glyphs_.emplace(key, glyph);
  return glyph;
}

FontGlyph DynamicFont::Rasterise(char32_t character, int size, int outline64) {
  face_->SetSize(size);
  FT_Face face = face_->face;
  FontGlyph glyph;
  // Outlines only (no embedded bitmaps), since the stroker needs one.
  if (FT_Load_Char(face, character, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  // Set before the early returns below, so a glyph without an image still moves the pen.
  glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  FT_Glyph source = nullptr;
  if (FT_Get_Glyph(face->glyph, &source) != 0) return glyph;
  FT_Glyph copy = nullptr;
  Coverage stroke;
  // The stroker replaces the glyph it works on, so it gets a copy and the source remains for the
  // fill.
  if (outline64 > 0 && FT_Glyph_Copy(source, &copy) == 0) {
    // The stroker takes a radius in 1/64 pixel: 96 reaches 1.5 pixels to either side of the
    // contour.
    FT_Stroker_Set(face_->stroker, outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // render frees the stroked copy; if stroking fails it is freed here, and the glyph is drawn
    // without an outline.
    if (FT_Glyph_Stroke(&copy, face_->stroker, 1) == 0) stroke = render(copy);
    else FT_Done_Glyph(copy);
  }
  Coverage fill = render(source);
  if (fill.width == 0 && stroke.width == 0) return glyph;
  // Without a stroke the fill serves as the edge too, so red and green come out equal.
  const Coverage& edge = stroke.width > 0 ? stroke : fill;
  // The cell is the union of both boxes, with y up. A fill at left 1, top 10, size 6x10 and an
  // edge at left -1, top 12, size 10x14 span -1..9 across and -2..12 up, a cell of 10x14.
  int left = std::min(fill.left, edge.left), top = std::max(fill.top, edge.top);
  int right = std::max(fill.left + fill.width, edge.left + edge.width);
  int bottom = std::min(fill.top - fill.rows, edge.top - edge.rows);
  int width = right - left, height = top - bottom;
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  blit(fill, left, top, width, 0, cell);
  blit(edge, left, top, width, 1, cell);
  for (std::size_t i = 3; i < cell.size(); i += 4) cell[i] = 255;
  GlyphAtlas::Place place = atlas_.Add(width, height, cell);
  // The page's actual side is used, since a large glyph may have been given a page bigger than
  // usual.
  float pw = static_cast<float>(place.pageSize), ph = pw;
  glyph.page = place.page;
  glyph.uv = {static_cast<float>(place.x) / pw, static_cast<float>(place.y) / ph, static_cast<float>(width) / pw,
              static_cast<float>(height) / ph};
  glyph.box = {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width), static_cast<float>(height)};
  return glyph;
}

float DynamicFont::Kerning(char32_t left, char32_t right, int size) {
  FT_Face face = face_->face;
  // A font without kerning data costs no size change or lookup.
  if (!FT_HAS_KERNING(face)) return 0;
  face_->SetSize(clampSize(size));
  FT_Vector delta{};
  // Kerning is stored by glyph index, so both characters are mapped first. The result is in 1/64
  // pixel: -64 pulls the pen back by 1.
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta) != 0)
    return 0;
  return static_cast<float>(delta.x) / 64.0f;
}

Texture* DynamicFont::Page(int index) { return atlas_.Page(index); }

void DynamicFont::Bind(Reflect::ClassBuilder<DynamicFont>& b) {
  b.Property("path", &DynamicFont::path).Property("pageCount", &DynamicFont::pageCount);
}

}  // namespace Engine
