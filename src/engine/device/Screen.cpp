/*
 * Holds one screen size and a full-screen flag in a single static record, which the getters read
 * and both setters overwrite after the same check.
 */
#include "engine/device/Screen.h"

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

struct State {
  int width = 1920;
  int height = 1080;
  bool fullScreen = true;
};

State& state() {
  static State s;
  return s;
}

void checkSize(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
bool Screen::fullScreen() { return state().fullScreen; }

// The check comes before any store, so a size such as 0x1080 throws and leaves the earlier
// resolution whole.
void Screen::SetResolution(int width, int height, bool fullscreen) {
  checkSize(width, height);
  state().width = width;
  state().height = height;
  state().fullScreen = fullscreen;
}

// Writes the same width and height as SetResolution but keeps the full-screen flag.
void Screen::SetSize(int width, int height) {
  checkSize(width, height);
  state().width = width;
  state().height = height;
}

void Screen::Bind(Reflect::ClassBuilder<Screen>& b) {
  b.StaticProperty("width", &Screen::width)
      .StaticProperty("height", &Screen::height)
      .StaticProperty("fullScreen", &Screen::fullScreen)
      .StaticMethod("SetResolution", &Screen::SetResolution, {"width", "height", "fullscreen"});
}

}  // namespace Engine
