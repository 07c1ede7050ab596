#pragma once
// What text is drawn with: glyphs at a size, packed into pages, and the
// vertical metrics of a line. A dynamic font rasterises glyphs from a font
// file on demand; a bitmap font has them drawn already in one atlas.
//
// The default font is a dynamic one from the file the build configuration
// names (SetDefaultPath before first use); it covers Latin and CJK.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontGlyph.h"
#include "engine/text/TextStyle.h"

namespace Engine {

class Texture;

class Font : public Object {
  REFLECT_CLASS(Font, Object)
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int kDefaultSize = 16;

  // The size glyphs are made at when a style gives none.
  int fontSize() const { return fontSize_; }
  // Changes it for every text drawn with this font.
  void SetFontSize(int size) { fontSize_ = size; }
  // From the top of a line down to its baseline, and from one baseline to the next.
  virtual float Ascent(int size) = 0;
  virtual float LineHeight(int size) = 0;
  // Nothing when the font has no such character.
  virtual std::optional<FontGlyph> Glyph(char32_t character, int size, float outline) = 0;
  // The pen's extra move between two characters.
  virtual float Kerning(char32_t /*left*/, char32_t /*right*/, int /*size*/) { return 0; }
  virtual int pageCount() const = 0;
  virtual Texture* Page(int index) = 0;
  // Whether a page's texels are the glyphs' colours; otherwise red is the
  // glyph's coverage and green that of the glyph with its outline.
  virtual bool bitmapGlyphs() const = 0;

  // The box `text` takes laid out in `style`.
  Vector2 Measure(const std::string& text, const TextStyle& style);

  static const std::string& defaultPath();
  static void SetDefaultPath(std::string path);
  // Made on first use for the current default path and kept for the process;
  // null (with an error logged) when the file cannot be opened.
  static Font* defaultFont();

  static void Bind(Reflect::ClassBuilder<Font>& b);

 protected:
  explicit Font(int fontSize) : fontSize_(fontSize) {}

 private:
  int fontSize_;
};

}  // namespace Engine
