#pragma once
// How a text is laid out and drawn. Sizes are in pixels; a font size of 0 is
// the font's own. Letter spacing is added after every character, line spacing
// multiplies the font's line height. A wrap width above 0 breaks lines at
// spaces (and between CJK characters) so that none is wider, breaking a word
// only when it alone is wider. An outline wider than 0 is drawn around the
// glyphs of a dynamic font, outside the measured box.
#include "engine/math/Color.h"
#include "engine/text/TextAlignment.h"
#include "reflect/Convert.h"

namespace Engine {

struct TextStyle {
  int fontSize = 0;
  Color color = Color::white();
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  float letterSpacing = 0;
  float lineSpacing = 1;
  TextAlignment alignment = TextAlignment::Left;
  float wrapWidth = 0;

  static void Bind(Reflect::ClassBuilder<TextStyle>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::TextStyle);
