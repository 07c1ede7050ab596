#pragma once
// Text with markup, broken into runs of one look, line by line. Tags:
// <color=#rrggbb> or <color=#rrggbbaa>, <b>, <i> and <size=N>, each closed by
// its </…>. A tag that is not one of these, or a closing tag that does not
// close the innermost open one, is plain text; tags left open run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class RichText {
 public:
  struct Run {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
    bool operator==(const Run&) const = default;
  };
  using Line = std::vector<Run>;

  // Every line holds at least one run (maybe of empty text).
  static std::vector<Line> Parse(std::string_view text, const Color& color, int size);
  // The text as one plain run per line, for styles without rich text.
  static std::vector<Line> Plain(std::string_view text, const Color& color, int size);
};

}  // namespace Engine
