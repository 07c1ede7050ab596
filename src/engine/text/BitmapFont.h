#pragma once
// A font drawn already: one atlas image and a glyph table (the format is in
// docs/formats.md). Glyphs keep the atlas's colours, tinted by the text's
// colour; a size other than the font's own scales them, and outlines are not
// drawn.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/graphics/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/text/Font.h"

namespace Engine {

class BitmapFont : public Font {
  REFLECT_CLASS(BitmapFont, Font)
 public:
  // One row of the glyph table, in atlas texels, y down from the atlas's top.
  struct Entry {
    Rect rect;
    float bearingX = 0;
    float bearingY = 0;  // from the baseline up to the top of the rect
    float advance = 0;
  };

  // The glyph table alone, the atlas still to come: throws AssetFormatError
  // "<file>: <field>: <reason>".
  static std::unique_ptr<BitmapFont> Parse(std::string_view text, const std::string& file);
  // Reads the table at `path` and the atlas PNG it names, beside it. Throws
  // AssetFormatError naming the file and the field (a glyph outside the atlas).
  static std::unique_ptr<BitmapFont> Load(const std::string& path);

  const std::string& atlasName() const { return atlasName_; }
  Texture2D* atlas() const { return atlas_.get(); }
  // Throws AssetFormatError naming `file` when a glyph lies outside it.
  void SetAtlas(std::unique_ptr<Texture2D> atlas, const std::string& file);
  const std::unordered_map<char32_t, Entry>& entries() const { return entries_; }

  float Ascent(int size) override;
  float LineHeight(int size) override;
  std::optional<FontGlyph> Glyph(char32_t character, int size, float outline) override;
  int pageCount() const override { return atlas_ ? 1 : 0; }
  Texture* Page(int index) override;
  bool bitmapGlyphs() const override { return true; }

  static void Bind(Reflect::ClassBuilder<BitmapFont>& b);

 private:
  explicit BitmapFont(int fontSize) : Font(fontSize) {}
  float Scale(int size) const;

  std::string atlasName_;
  float lineHeight_ = 0;
  float ascent_ = 0;
  std::unordered_map<char32_t, Entry> entries_;
  std::unique_ptr<Texture2D> atlas_;
};

}  // namespace Engine
