/*
 * Stacks controls downwards by keeping one running y position. Label and Button ask the style for
 * the size of their text, Place turns it into a rectangle at the current y and moves y below it,
 * and GUI draws and answers the control there. The position is shared by all callers, so
 * GUI::RunPass resets it before each handler.
 */
#include "engine/gui/GUILayout.h"

#include "engine/gui/GUI.h"

namespace Engine {
namespace {

float& cursor() {
  static float y = 0;
  return y;
}

}  // namespace

void GUILayout::Label(const std::string& text, const Options& options) { Label(text, GUI::skin().label, options); }

void GUILayout::Label(const std::string& text, const GUIStyle& style, const Options& options) {
  GUI::Label(Place(style.CalcSize(text), options), text, style);
}

bool GUILayout::Button(const std::string& text, const Options& options) { return Button(text, GUI::skin().button, options); }

bool GUILayout::Button(const std::string& text, const GUIStyle& style, const Options& options) {
  return GUI::Button(Place(style.CalcSize(text), options), text, style);
}

// A negative amount moves the next control up, over earlier ones.
void GUILayout::Space(float pixels) { cursor() += pixels; }

GUILayoutOption GUILayout::Width(float width) { return {GUILayoutOption::Kind::Width, width}; }
GUILayoutOption GUILayout::Height(float height) { return {GUILayoutOption::Kind::Height, height}; }

void GUILayout::Reset() { cursor() = 0; }

// The last option of a kind wins. With y at 40, a size of 80 by 20 and Height(30), the result is
// {0, 40, 80, 30} and y becomes 70, so a fixed height also moves what follows.
Rect GUILayout::Place(const Vector2& size, const Options& options) {
  Rect rect{0, cursor(), size.x, size.y};
  for (const GUILayoutOption& o : options) (o.kind == GUILayoutOption::Kind::Width ? rect.width : rect.height) = o.value;
  cursor() += rect.height;
  return rect;
}

void GUILayout::Bind(Reflect::ClassBuilder<GUILayout>& b) {
  b.StaticMethod("Label", static_cast<void (*)(const std::string&, const Options&)>(&GUILayout::Label),
                 {"text", {"options", Options{}}})
      .StaticMethod("Label", static_cast<void (*)(const std::string&, const GUIStyle&, const Options&)>(&GUILayout::Label),
                    {"text", "style", {"options", Options{}}})
      .StaticMethod("Button", static_cast<bool (*)(const std::string&, const Options&)>(&GUILayout::Button),
                    {"text", {"options", Options{}}})
      .StaticMethod("Button",
                    static_cast<bool (*)(const std::string&, const GUIStyle&, const Options&)>(&GUILayout::Button),
                    {"text", "style", {"options", Options{}}})
      .StaticMethod("Space", &GUILayout::Space, {"pixels"})
      .StaticMethod("Width", &GUILayout::Width, {"width"})
      .StaticMethod("Height", &GUILayout::Height, {"height"});
}

}  // namespace Engine
