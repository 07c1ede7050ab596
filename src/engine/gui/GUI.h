#pragma once
// The immediate-mode GUI: controls drawn and answered in the same call, in
// the frame's GUI pass. The pass (Render phase, after the cameras, before the
// screen is captured) calls OnGUI of every running MonoBehaviour in creation
// order, then the script handlers in the order they were added; what they
// draw lands on the screen above everything else.
//
// Rectangles are pixels from the screen's top-left corner, y down. A button
// is clicked when pointer button 0 goes down inside it and comes up inside
// it; it answers true once, in the pass of the frame the button came up.
#include <functional>
#include <string>

#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class GUI {
 public:
  static void Label(const Rect& position, const std::string& text);
  static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
  static bool Button(const Rect& position, const std::string& text);
  static bool Button(const Rect& position, const std::string& text, const GUIStyle& style);
  static void Box(const Rect& position, const std::string& text);

  // The styles calls without one use; a new pass starts with the last one set.
  static const GUISkin& skin();
  static void SetSkin(const GUISkin& skin);

  // A function called in every pass after the behaviours' OnGUI; returns an
  // id for RemoveHandler.
  static int AddHandler(std::function<void()> handler);
  static void RemoveHandler(int id);

  // The pass itself; the player runs it every frame.
  static void RunPass();
  // Whether the pass is running now.
  static bool inPass();

  static void Bind(Reflect::ClassBuilder<GUI>& b);
};

}  // namespace Engine
