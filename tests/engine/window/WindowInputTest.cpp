// SDL's events, pushed into its queue, as the engine's input sees them
// through the window's input source.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/player/Player.h"
#include "engine/window/WindowInput.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

// Positions are in SDL's window pixels, counted from the top left. A which of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = direction;
  return e;
}

// x and y are fractions of the window from 0 to 1, with y counted downwards. All fingers share one
// touch device.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 marks a key-down that the system sends while the key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// For a size change, data1 is the new width and data2 the new height.
SDL_Event window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

class WindowInput : public testing::Test {
 protected:
  WindowInput() {
    // Only SDL's event part is started, so the tests open no window.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    Engine::Screen::SetSize(100, 50);
    Input::AddSource(source);
  }
  // Shuts down the event queue, so nothing left in it reaches the next test. The members, source
  // among them, are destroyed after this body.
  ~WindowInput() override { SDL_Quit(); }

  // Pushes the events in order and runs one frame, so all of them are seen by the same frame.
  // Called with none, it lets a frame pass without input. SDL_PushEvent copies the event and
  // returns 1 when it was queued.
  void Frame(std::initializer_list<SDL_Event> events = {}) {
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    player.RunFrame();
  }

  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  // Needs its full name, since the fixture around it is called WindowInput too.
  Engine::WindowInput source;
};

TEST_F(WindowInput, MouseButtonsAndMotionArePixelsFromTheBottomLeft) {
  Frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The y axis is turned over: 50 - 1 - 5 = 44.
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 44, 0));

  // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
  // middle as 2, so the numbers cannot simply be shifted down by one.
  Frame({mouseMotion(30, 0), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 0),
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 30, 0)});
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 49, 0));
  // The pointer went from 10 to 30, and the axis counts a tenth per pixel: 20 x 0.1 = 2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(2));

  Frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 99, 49), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 99, 49)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(4));
  EXPECT_EQ(Input::mousePosition(), Vector3(99, 0, 0));

  // Buttons beyond the engine's seven, and SDL's never-used 0, are left out.
  Frame({mouseButton(SDL_MOUSEBUTTONDOWN, 9, 5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 5, 5)});
  EXPECT_FALSE(Input::anyKeyDown());
  // The position in a left-out button event is ignored too: both said 5, 5.
  EXPECT_EQ(Input::mousePosition(), Vector3(99, 0, 0));
}

TEST_F(WindowInput, WheelNotchesFollowTheUsersDirection) {
  Frame({wheel(0.5f, 2.0f)});
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 2.0f));
  // The axis is a tenth of the vertical scroll: 2.0 gives 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Frame({wheel(0, 1.0f, SDL_MOUSEWHEEL_FLIPPED)});
  // A flipped wheel reports its amounts with the opposite sign, so 1 is turned back into -1.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1.0f));
  Frame();
  // Scroll belongs to a single frame, and one without wheel events reads zero.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(WindowInput, FingersAreTouchesNumberedFromTheLowestFreeId) {
  Frame({finger(SDL_FINGERDOWN, 1001, 0.0f, 1.0f), finger(SDL_FINGERDOWN, 1002, 1.0f, 0.0f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Fractions are scaled to the last pixel, not to the size: 1.0 x 99 = 99 across, and y 0.0 at
  // the top becomes 49.
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(99, 49));

  Frame({finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f), finger(SDL_FINGERUP, 1002, 1.0f, 0.0f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Halfway gives 0.5 x 99 = 49.5 and 0.5 x 49 = 24.5, so touch positions are not rounded to whole
  // pixels.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(49.5f, 24.5f));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

  // Finger 1 is free again; finger 0 is still down.
  Frame({finger(SDL_FINGERDOWN, 1003, 0.2f, 0.2f)});
  // The ended touch was still listed in the frame of its end. It is gone now, and the new finger
  // has taken its number.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // An end of a finger never seen down changes nothing.
  Frame({finger(SDL_FINGERUP, 5555, 0.2f, 0.2f)});
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(WindowInput, TheMouseThatSdlMakesOfAFingerIsLeftToInput) {
  Frame({finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 25, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::touchCount(), 1);
  // Input's own simulated pointer sits on the finger, not where SDL's copy said.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The finger is at the top left, hence 0, 49. SDL's own mouse event at 50, 25 would have given
  // 50, 24.
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 49, 0));
}

struct KeyCase {
  SDL_Keycode sym;
  const char* name;
};

// Covers letters, digits, the keypad with its bracketed names, function keys, arrows and
// modifiers. Press and release go in separate frames, since GetKeyDown and GetKeyUp each tell of a
// change in the current frame. In the frame of the release GetKey is already false.
TEST_F(WindowInput, KeysHaveTheEnginesNames) {
  const KeyCase cases[] = {{SDLK_a, "a"},          {SDLK_z, "z"},          {SDLK_0, "0"},
                           {SDLK_9, "9"},          {SDLK_SPACE, "space"},  {SDLK_RETURN, "return"},
                           {SDLK_ESCAPE, "escape"}, {SDLK_BACKSPACE, "backspace"}, {SDLK_TAB, "tab"},
                           {SDLK_DELETE, "delete"}, {SDLK_KP_0, "[0]"},     {SDLK_KP_1, "[1]"},
                           {SDLK_KP_9, "[9]"},     {SDLK_F1, "f1"},        {SDLK_F12, "f12"},
                           {SDLK_UP, "up"},        {SDLK_LEFT, "left"},    {SDLK_PAGEDOWN, "page down"},
                           {SDLK_LSHIFT, "left shift"}, {SDLK_RCTRL, "right ctrl"}, {SDLK_LALT, "left alt"},
                           {SDLK_MENU, "menu"},    {SDLK_PAUSE, "pause"}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame({key(SDL_KEYDOWN, c.sym)});
    EXPECT_TRUE(Input::GetKeyDown(c.name));
    Frame({key(SDL_KEYUP, c.sym)});
    EXPECT_TRUE(Input::GetKeyUp(c.name));
    EXPECT_FALSE(Input::GetKey(c.name));
  }
  // A key the engine has no code for is left out.
  Frame({key(SDL_KEYDOWN, SDLK_CAPSLOCK)});
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(WindowInput, AHeldKeysRepeatsAreNotPresses) {
  Frame({key(SDL_KEYDOWN, SDLK_w)});
  EXPECT_TRUE(Input::GetKeyDown("w"));
  // Repeats must neither count as a new press nor let go of the key, so GetKey stays true.
  Frame({key(SDL_KEYDOWN, SDLK_w, 1), key(SDL_KEYDOWN, SDLK_w, 1)});
  EXPECT_FALSE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));
}

TEST_F(WindowInput, FocusAndMinimisingAreTheApplicationsFocusAndPause) {
  Frame({window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(Engine::Application::isFocused());
  Frame({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_TRUE(Engine::Application::isFocused());

  Frame({window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_TRUE(Engine::Application::isPaused());
  Frame({window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_FALSE(Engine::Application::isPaused());

  // Restoring a window from maximised is no end of a pause set elsewhere.
  Engine::Application::SetPause(true);
  Frame({window(SDL_WINDOWEVENT_RESTORED)});
  // The pause came from SetPause and not from minimising, so the restored event must leave it
  // alone. The source therefore has to tell its own pause from others.
  EXPECT_TRUE(Engine::Application::isPaused());
}

TEST_F(WindowInput, TheScreenFollowsTheWindowsSize) {
  Frame({window(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 80), mouseMotion(0, 0)});
  EXPECT_EQ(Engine::Screen::width(), 200);
  EXPECT_EQ(Engine::Screen::height(), 80);
  // The resize comes first in the queue and already counts for the motion behind it: 80 - 1 - 0 =
  // 79. With the old height it would be 49.
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 79, 0));
  Frame({window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 80)});
  // A size with a zero in it is ignored, and the screen keeps its last usable one.
  EXPECT_EQ(Engine::Screen::width(), 200);
}

TEST_F(WindowInput, ClosingTheWindowQuits) {
  // A frame without events first, to show that quitting comes from the close event and not from
  // running.
  Frame();
  EXPECT_FALSE(Engine::Application::isQuitting());
  Frame({window(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_TRUE(Engine::Application::isQuitting());
}

// SDL_QUIT is an event of its own, not tied to a window, and has to lead to the same quitting
// state as closing the window.
TEST_F(WindowInput, SdlsQuitQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Frame({quit});
  EXPECT_TRUE(Engine::Application::isQuitting());
}

}  // namespace
