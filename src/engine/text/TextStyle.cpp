/*
 * Registers the style's fields under their names, with an empty constructor and one that takes a
 * value for every field.
 */
#include "engine/text/TextStyle.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

void TextStyle::Bind(Reflect::ClassBuilder<TextStyle>& b) {
  b.Field("fontSize", &TextStyle::fontSize)
      .Field("color", &TextStyle::color)
      .Field("outlineWidth", &TextStyle::outlineWidth)
      .Field("outlineColor", &TextStyle::outlineColor)
      .Field("letterSpacing", &TextStyle::letterSpacing)
      .Field("lineSpacing", &TextStyle::lineSpacing)
      .Field("alignment", &TextStyle::alignment)
      .Field("wrapWidth", &TextStyle::wrapWidth);
  // Names and types pair up by position and follow the struct's member order. Swapping two floats
  // would still compile but fill the wrong fields.
  b.Constructor<>().Constructor<int, Color, float, Color, float, float, TextAlignment, float>(
      {"fontSize", "color", "outlineWidth", "outlineColor", "letterSpacing", "lineSpacing", "alignment", "wrapWidth"});
}

}  // namespace Engine
