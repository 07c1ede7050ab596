#pragma once
// A font file (TrueType, OpenType or a collection's first face) read by
// FreeType. Glyphs are rasterised the first time a size and outline width
// asks for them, outlines by FreeType's stroker, and packed into the font's
// glyph atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {

class DynamicFont : public Font {
  REFLECT_CLASS(DynamicFont, Font)
 public:
  static constexpr int kPageSize = 512;
  static constexpr int kMaxSize = 1024;

  // Throws AssetFormatError naming the file when FreeType cannot open it,
  // std::invalid_argument for a size outside 1..kMaxSize.
  DynamicFont(const std::string& path, int fontSize, int pageSize = kPageSize);
  ~DynamicFont() override;

  float Ascent(int size) override;
  float LineHeight(int size) override;
  // Sizes are clamped to 1..kMaxSize, outlines to 0..size.
  std::optional<FontGlyph> Glyph(char32_t character, int size, float outline) override;
  float Kerning(char32_t left, char32_t right, int size) override;
  int pageCount() const override { return atlas_.pageCount(); }
  Texture* Page(int index) override;
  bool bitmapGlyphs() const override { return false; }

  const std::string& path() const { return path_; }

  static void Bind(Reflect::ClassBuilder<DynamicFont>& b);

 private:
  struct Face;

  FontGlyph Rasterise(char32_t character, int size, int outline64);

  std::string path_;
  std::unique_ptr<Face> face_;
  GlyphAtlas atlas_;
  std::unordered_map<std::uint64_t, FontGlyph> glyphs_;
};

}  // namespace Engine
