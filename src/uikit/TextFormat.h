#pragma once
// How a text field draws its text: the font by name (empty: the toolkit's
// default font), the size in UI units (0: the font's own), colour, stroke,
// letter spacing, line spacing and alignment. Scripts reach each through
// the text field.
#include <string>

#include "engine/math/Color.h"
#include "engine/text/TextAlignment.h"

namespace UIKit {

struct TextFormat {
  std::string font;
  int size = 0;
  Engine::Color color = Engine::Color::black();
  float strokeWidth = 0;
  Engine::Color strokeColor = Engine::Color::black();
  float letterSpacing = 0;
  float lineSpacing = 1;
  Engine::TextAlignment align = Engine::TextAlignment::Left;
};

}  // namespace UIKit
