#pragma once
// The styles the GUI draws its controls with when a call names none.
#include "engine/gui/GUIStyle.h"
#include "reflect/Convert.h"

namespace Engine {

struct GUISkin {
  GUIStyle label = DefaultLabel();
  GUIStyle button = DefaultButton();
  GUIStyle box = DefaultBox();

  static GUIStyle DefaultLabel();
  static GUIStyle DefaultButton();
  static GUIStyle DefaultBox();

  static void Bind(Reflect::ClassBuilder<GUISkin>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::GUISkin);
