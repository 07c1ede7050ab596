/*
 * Turns SDL's events into the engine's input events. Read empties the queue in arrival order,
 * Translate handles mouse, touch and key events, and window events go on to TranslateWindow; the
 * helpers at the top map keys, buttons and positions. Positions are worked out from Screen's size,
 * which TranslateWindow updates as it meets a size change, so later events of the same read
 * already use the new size. Two things last between frames: the ids of fingers that are down, and
 * whether the window is minimised.
 */
#include "engine/window/WindowInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

// Holds only while the KeyCode values after first run on without gaps, in SDL's order.
KeyCode offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }

KeyCode keyOf(SDL_Keycode sym) {
  // Letters, digits and the control characters share their ASCII codes with KeyCode.
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) return static_cast<KeyCode>(sym);
  // SDL puts keypad 0 after keypad 9, so 1 to 9 are counted from KP_1 and 0 has its own case
  // below: KP_3 is 2 past KP_1, plus 1 gives Keypad0 + 3.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return offset(KeyCode::Keypad0, static_cast<int>(sym - SDLK_KP_1) + 1);
  // F5 is 4 past F1, giving KeyCode::F1 + 4. SDL's codes for F13 and up do not follow F12
  // directly, so the range ends here.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(KeyCode::F1, static_cast<int>(sym - SDLK_F1));
  switch (sym) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_CLEAR: return KeyCode::Clear;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    // Keys without a counterpart above, such as punctuation or keypad Enter, become None, which
    // Translate drops.
    default: return KeyCode::None;
  }
}

// SDL numbers buttons left, middle, right, x1, x2 from 1; the engine primary,
// secondary, middle from 0.
int buttonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // The extra buttons x1 (4) and x2 (5) become 3 and 4. A button 0 would give -1, which the
    // caller's range check rejects.
    default: return button - 1;
  }
}

// The window's rows run downwards, the engine's from the bottom.
Vector2 pixel(int x, int y) {
  // With a height of 720, row 0 becomes 719 and row 719 becomes 0. Nothing is clamped, so a place
  // outside the window stays outside.
  return {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)};
}

// SDL gives a finger's place as fractions of the window's last pixel.
Vector2 fingerPixel(float x, float y) {
  // At 1280 x 720, the fractions (0.5, 0) give (639.5, 719), the middle of the top row.
  return {x * static_cast<float>(Screen::width() - 1), (1.0f - y) * static_cast<float>(Screen::height() - 1)};
}

InputEvent event(InputEventType type) {
  InputEvent e;
  e.type = type;
  return e;
}

InputEvent flagEvent(InputEventType type, bool flag) {
  InputEvent e = event(type);
  e.flag = flag;
  return e;
}

}  // namespace

// Polling takes every kind of event off SDL's queue, including those Translate ignores, so a
// second reader of the queue would miss them.
void WindowInput::Read(long, std::vector<InputEvent>& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e) == 1) Translate(e, events);
}

void WindowInput::Translate(const SDL_Event& e, std::vector<InputEvent>& events) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A finger also arrives as itself; Input decides whether it moves the pointer.
      int button = buttonOf(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || button < 0 || button >= Input::kMouseButtons) return;
      InputEvent out = event(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp);
      out.button = button;
      out.position = pixel(e.button.x, e.button.y);
      events.push_back(out);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      InputEvent out = event(InputEventType::PointerMove);
      out.position = pixel(e.motion.x, e.motion.y);
      events.push_back(out);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports its movement negated; turning the sign back makes both settings
      // scroll alike. The precise values keep parts of a notch.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputEvent out = event(InputEventType::Scroll);
      out.scroll = {sign * e.wheel.preciseX, sign * e.wheel.preciseY};
      events.push_back(out);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      std::pair<std::int64_t, std::int64_t> key{e.tfinger.touchId, e.tfinger.fingerId};
      // Must be looked up before FingerId, which adds the finger to the map.
      bool known = fingers_.contains(key);
      // A finger seen first moving went down before the window saw it.
      InputEventType type = e.type == SDL_FINGERUP     ? InputEventType::TouchEnd
                            : e.type == SDL_FINGERDOWN || !known ? InputEventType::TouchBegin
                                                                 : InputEventType::TouchMove;
      // No begin was reported for this finger, so an end would have no partner.
      if (type == InputEventType::TouchEnd && !known) return;
      InputEvent out = event(type);
      // For touches, button carries the finger's id. It is fetched before the erase below, so the
      // end event has the same id as its begin.
      out.button = FingerId(key.first, key.second);
      out.position = fingerPixel(e.tfinger.x, e.tfinger.y);
      if (type == InputEventType::TouchEnd) fingers_.erase(key);
      events.push_back(out);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // sym follows the keyboard layout, not the key's place on the board.
      KeyCode key = keyOf(e.key.keysym.sym);
      // A held key's repeats change nothing: it is held.
      if (key == KeyCode::None || e.key.repeat != 0) return;
      InputEvent out = event(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp);
      out.key = key;
      events.push_back(out);
      return;
    }
    case SDL_WINDOWEVENT: return TranslateWindow(e, events);
    case SDL_QUIT: return Application::Quit();
    default: return;
  }
}

void WindowInput::TranslateWindow(const SDL_Event& e, std::vector<InputEvent>& events) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return events.push_back(flagEvent(InputEventType::Focus, true));
    case SDL_WINDOWEVENT_FOCUS_LOST: return events.push_back(flagEvent(InputEventType::Focus, false));
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      return events.push_back(flagEvent(InputEventType::Pause, true));
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Restored also comes when a maximised window goes back to normal size. Only the first such
      // event after a minimise ends the pause.
      if (!std::exchange(minimised_, false)) return;
      return events.push_back(flagEvent(InputEventType::Pause, false));
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A size without area is ignored, and the screen keeps its last one.
      if (e.window.data1 <= 0 || e.window.data2 <= 0) return;
      Screen::SetSize(e.window.data1, e.window.data2);
      Render::RenderDevice::ResizeScreen(e.window.data1, e.window.data2);
      return;
    case SDL_WINDOWEVENT_CLOSE: return Application::Quit();
    default: return;
  }
}

int WindowInput::FingerId(std::int64_t device, std::int64_t finger) {
  // The new entry already sits in the map with a placeholder 0, so the search below skips it by
  // address; otherwise 0 would look taken. With fingers 0 and 1 down and 0 lifted, the next finger
  // gets 0 while the other keeps 1.
  auto [at, added] = fingers_.try_emplace({device, finger}, 0);
  if (!added) return at->second;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& other) { return &other != &*at && other.second == id; }))
    ++id;
  at->second = id;
  return id;
}

}  // namespace Engine
