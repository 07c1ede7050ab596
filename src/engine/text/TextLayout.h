#pragma once
// A text broken into lines and placed glyph by glyph, in pixels from the
// top-left corner of its box, y up (so lines run down to negative y). The
// box is as wide as the widest line and as high as its lines; each line sits
// in it by the alignment, within the wrap width when there is one. A line's
// width runs from its first pen position to the last glyph's advance.
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/text/FontGlyph.h"
#include "engine/text/TextStyle.h"

namespace Engine {

class Font;

class TextLayout {
 public:
  struct Placed {
    FontGlyph glyph;
    Vector2 pen;  // on the baseline
  };

  // Invalid UTF-8 reads as U+FFFD; characters the font lacks are left out.
  static TextLayout Build(Font& font, std::string_view text, const TextStyle& style);

  // The characters of UTF-8 text; each ill-formed part reads as U+FFFD.
  static std::vector<char32_t> Characters(std::string_view text);

  const std::vector<Placed>& glyphs() const { return glyphs_; }
  int lineCount() const { return lineCount_; }
  Vector2 size() const { return size_; }

 private:
  std::vector<Placed> glyphs_;
  int lineCount_ = 0;
  Vector2 size_{0, 0};
};

}  // namespace Engine
