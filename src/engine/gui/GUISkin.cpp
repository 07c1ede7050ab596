/*
 * Builds the three default styles that a skin's fields start from, and registers the fields and
 * the default constructor for reflection.
 */
#include "engine/gui/GUISkin.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

GUIStyle GUISkin::DefaultLabel() {
  GUIStyle s;
  s.padding = {2, 2, 2, 2};
  return s;
}

GUIStyle GUISkin::DefaultButton() {
  GUIStyle s;
  s.backgroundColor = Color{0.22f, 0.22f, 0.22f, 0.85f};
  // The order is left, right, top, bottom: 6 pixels at each side, 4 above and below.
  s.padding = {6, 6, 4, 4};
  s.alignment = TextAnchor::MiddleCenter;
  return s;
}

GUIStyle GUISkin::DefaultBox() {
  GUIStyle s;
  s.backgroundColor = Color{0, 0, 0, 0.5f};
  s.padding = {4, 4, 4, 4};
  s.alignment = TextAnchor::UpperCenter;
  return s;
}

void GUISkin::Bind(Reflect::ClassBuilder<GUISkin>& b) {
  b.Field("label", &GUISkin::label).Field("button", &GUISkin::button).Field("box", &GUISkin::box);
  b.Constructor<>();
}

}  // namespace Engine
