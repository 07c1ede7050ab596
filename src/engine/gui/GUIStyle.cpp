/*
 * Sizes a control by adding the style's padding to its measured text, and registers the fields,
 * CalcSize and default constructor for reflection.
 */
#include "engine/gui/GUIStyle.h"

#include "engine/gui/GUIPainter.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

Vector2 GUIStyle::CalcSize(const std::string& text) const {
  Vector2 size = GUIPainter::MeasureText(text, *this);
  // Text of 50 by 16 with padding {6, 6, 4, 4} gives 62 by 24.
  return {size.x + static_cast<float>(padding.horizontal()), size.y + static_cast<float>(padding.vertical())};
}

void GUIStyle::Bind(Reflect::ClassBuilder<GUIStyle>& b) {
  b.Field("fontSize", &GUIStyle::fontSize)
      .Field("textColor", &GUIStyle::textColor)
      .Field("backgroundColor", &GUIStyle::backgroundColor)
      .Field("padding", &GUIStyle::padding)
      .Field("alignment", &GUIStyle::alignment)
      .Field("richText", &GUIStyle::richText)
      .Method("CalcSize", &GUIStyle::CalcSize, {"text"});
  b.Constructor<>();
}

}  // namespace Engine
