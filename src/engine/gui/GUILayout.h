#pragma once
// Controls placed one below the other from the screen's top-left corner.
// Each OnGUI call (and each script handler) starts again at the corner. A
// control is as wide and high as its text with the style's padding, unless an
// option fixes either.
#include <string>
#include <vector>

#include "engine/gui/GUILayoutOption.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class GUILayout {
 public:
  using Options = std::vector<GUILayoutOption>;

  static void Label(const std::string& text, const Options& options = {});
  static void Label(const std::string& text, const GUIStyle& style, const Options& options = {});
  static bool Button(const std::string& text, const Options& options = {});
  static bool Button(const std::string& text, const GUIStyle& style, const Options& options = {});
  // Empty room of `pixels` before the next control.
  static void Space(float pixels);

  static GUILayoutOption Width(float width);
  static GUILayoutOption Height(float height);

  // Back to the top-left corner.
  static void Reset();
  // Takes the room for the next control of this size and gives its rectangle.
  static Rect Place(const Vector2& size, const Options& options);

  static void Bind(Reflect::ClassBuilder<GUILayout>& b);
};

}  // namespace Engine
