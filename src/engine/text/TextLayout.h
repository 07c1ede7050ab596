#pragma once
// A text broken into lines and placed glyph by glyph, in pixels from the
// top-left corner of its box, y up (so lines run down to negative y). The
// box is as wide as the widest line and as high as its lines; each line sits
// in it by the alignment, within the wrap width when there is one. A line's
// width runs from its first pen position to the last glyph's advance.
#include <cstddef>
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
  // The same as Build, in place: a layout built again and again (a text that
  // changes every frame) reuses its storage instead of allocating anew.
  void Rebuild(Font& font, std::string_view text, const TextStyle& style);

  // The characters of UTF-8 text; each ill-formed part reads as U+FFFD.
  static std::vector<char32_t> Characters(std::string_view text);
  // The same into `out`, which is emptied first.
  static void Characters(std::string_view text, std::vector<char32_t>& out);

  const std::vector<Placed>& glyphs() const { return glyphs_; }
  int lineCount() const { return lineCount_; }
  Vector2 size() const { return size_; }

 private:
  // What building needs on the way; kept only for its storage.
  struct Scratch {
    std::vector<char32_t> characters, paragraph, lines;
    std::vector<std::size_t> lineEnds, starts;  // ends in `lines`, starts in glyphs_
    std::vector<float> widths;
  };

  std::vector<Placed> glyphs_;
  int lineCount_ = 0;
  Vector2 size_{0, 0};
  Scratch scratch_;
};

}  // namespace Engine
