#pragma once
// The UI's rich-text markup: "[color=#rrggbb]…[/color]" (nesting, "#rrggbbaa"
// too) colours the characters between; "[b]", "[i]", "[u]" and "[size=N]"
// with their closing tags are taken out and change nothing. Any other
// bracket, and a tag with a malformed value, stays as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace UIKit {

class UBBParser {
 public:
  struct Result {
    std::string text;
    // One entry per character of `text` (UTF-8 decoded); none: the field's colour.
    std::vector<std::optional<Engine::Color>> colors;
    // The colour tags open on the way; kept only for its storage.
    std::vector<Engine::Color> open;
  };

  static Result Parse(std::string_view markup);
  // The same into `out`, reusing its storage: a text parsed again and again allocates nothing new.
  static void Parse(std::string_view markup, Result& out);
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<Engine::Color> ParseColor(std::string_view text);
};

}  // namespace UIKit
