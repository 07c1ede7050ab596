#pragma once
// How one kind of control is drawn: its text's size, colour and place, the
// colour filling its rectangle (clear: none) and the padding between the two.
// A font size of 0 is the default font's own. With richText, the text's
// <color>, <b>, <i> and <size> tags apply (see RichText).
#include "engine/gui/RectOffset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextAnchor.h"
#include "reflect/Convert.h"

namespace Engine {

struct GUIStyle {
  int fontSize = 0;
  Color textColor = Color::white();
  Color backgroundColor = Color::clear();
  RectOffset padding;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  // The text's box with the padding around it.
  Vector2 CalcSize(const std::string& text) const;

  static void Bind(Reflect::ClassBuilder<GUIStyle>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::GUIStyle);
