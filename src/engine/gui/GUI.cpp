/*
 * Runs the GUI pass and answers its controls. RunPass restarts the control count and calls the
 * behaviours' OnGUI, then the handlers; the controls they call number themselves from that shared
 * count, draw through GUIPainter and answer at once. A held button is remembered between passes by
 * its number, so its release is matched only while the same number of controls comes before it.
 */
#include "engine/gui/GUI.h"

#include <utility>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUIPainter.h"
#include "engine/input/Input.h"
#include "engine/log/Guard.h"
#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

struct State {
  GUISkin skin;
  // Controls are told apart by their place in the pass.
  int nextControl = 0;
  // The button pressed and not yet released; 0 for none.
  int hotControl = 0;
  bool inPass = false;
  int nextHandler = 0;
  std::vector<std::pair<int, std::function<void()>>> handlers;
};

// Created on first use and not freed, so it stays usable while other statics are destroyed at
// exit.
State& state() {
  static auto* s = new State();
  return *s;
}

// With a height of 600, pointer row 599 gives 600 - 599 - 0.5 = 0.5, the middle of the top row,
// and row 0 gives 599.5.
bool pointerIn(const Rect& rect) {
  Vector3 p = Input::mousePosition();
  int height = Render::RenderDevice::IsOpen() ? Render::RenderDevice::ScreenHeight() : Screen::height();
  // Pointer positions count rows from the bottom; a GUI rectangle's rows from the top.
  Vector2 gui{p.x + 0.5f, static_cast<float>(height) - p.y - 0.5f};
  return rect.Contains(gui);
}

}  // namespace

void GUI::Label(const Rect& position, const std::string& text) { Label(position, text, state().skin.label); }

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
  ++state().nextControl;
  GUIPainter::DrawControl(position, text, style);
}

bool GUI::Button(const Rect& position, const std::string& text) { return Button(position, text, state().skin.button); }

bool GUI::Button(const Rect& position, const std::string& text, const GUIStyle& style) {
  State& s = state();
  int id = ++s.nextControl;
  bool inside = pointerIn(position);
  bool clicked = false;
  if (Input::GetMouseButtonDown(0) && inside) s.hotControl = id;
  // Tested after the press, so a press and release within one frame still make a click. A release
  // outside ends the hold without one.
  if (Input::GetMouseButtonUp(0) && s.hotControl == id) {
    s.hotControl = 0;
    clicked = inside;
  }
  GUIStyle look = style;
  if (s.hotControl == id && look.backgroundColor.a > 0) {
    // Lightens the held button on a copy, leaving the caller's style alone: a channel of 0.5
    // becomes 0.5 * 0.6 + 0.4 = 0.7, and 1 stays 1.
    look.backgroundColor.r = look.backgroundColor.r * 0.6f + 0.4f;
    look.backgroundColor.g = look.backgroundColor.g * 0.6f + 0.4f;
    look.backgroundColor.b = look.backgroundColor.b * 0.6f + 0.4f;
  }
  GUIPainter::DrawControl(position, text, look);
  return clicked;
}

void GUI::Box(const Rect& position, const std::string& text) {
  ++state().nextControl;
  GUIPainter::DrawControl(position, text, state().skin.box);
}

const GUISkin& GUI::skin() { return state().skin; }
void GUI::SetSkin(const GUISkin& skin) { state().skin = skin; }

int GUI::AddHandler(std::function<void()> handler) {
  State& s = state();
  // Ids start at 1 and are not reused after a removal.
  s.handlers.emplace_back(++s.nextHandler, std::move(handler));
  return s.nextHandler;
}

// During a pass this takes effect from the next one, as RunPass loops over a copy. An unknown id
// removes nothing.
void GUI::RemoveHandler(int id) { std::erase_if(state().handlers, [id](const auto& h) { return h.first == id; }); }

// The held button is cleared after the controls have run, because Button needs its number to
// recognise the release.
void GUI::RunPass() {
  State& s = state();
  s.nextControl = 0;
  s.inPass = true;
  GUIPainter::Begin();
  BehaviourList::RunOnGUI([] { GUILayout::Reset(); });
  // Copied: a handler may add or remove handlers.
  auto handlers = s.handlers;
  for (auto& [id, handler] : handlers) {
    GUILayout::Reset();
    Guard(handler);
  }
  // A press released away from every button ends with it.
  if (Input::GetMouseButtonUp(0)) s.hotControl = 0;
  s.inPass = false;
}

bool GUI::inPass() { return state().inPass; }

void GUI::Bind(Reflect::ClassBuilder<GUI>& b) {
  b.StaticMethod("Label", static_cast<void (*)(const Rect&, const std::string&)>(&GUI::Label), {"position", "text"})
      .StaticMethod("Label", static_cast<void (*)(const Rect&, const std::string&, const GUIStyle&)>(&GUI::Label),
                    {"position", "text", "style"})
      .StaticMethod("Button", static_cast<bool (*)(const Rect&, const std::string&)>(&GUI::Button), {"position", "text"})
      .StaticMethod("Button", static_cast<bool (*)(const Rect&, const std::string&, const GUIStyle&)>(&GUI::Button),
                    {"position", "text", "style"})
      .StaticMethod("Box", &GUI::Box, {"position", "text"})
      .StaticProperty("skin", &GUI::skin, &GUI::SetSkin)
      .StaticMethod("AddHandler", &GUI::AddHandler, {"handler"})
      .StaticMethod("RemoveHandler", &GUI::RemoveHandler, {"id"});
}

}  // namespace Engine
