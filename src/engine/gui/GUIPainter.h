#pragma once
// What the GUI draws on the screen: filled rectangles and styled text. GUI
// rectangles are pixels from the screen's top-left corner, y down. Drawing
// does nothing while rendering is off; measuring still works.
#include <string>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GUIPainter {
 public:
  // A new pass: its first draw makes the screen the target and clears its
  // depth, so nothing the cameras drew covers the GUI.
  static void Begin();
  static void FillRect(const Rect& rect, const Color& color);
  // The box the style's text takes, without padding.
  static Vector2 MeasureText(const std::string& text, const GUIStyle& style);
  // The background, then the text placed in the padded rectangle by the
  // style's alignment.
  static void DrawControl(const Rect& rect, const std::string& text, const GUIStyle& style);
};

}  // namespace Engine
