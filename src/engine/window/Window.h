#pragma once
// The client's window: an SDL window on X11 that the render device draws
// into, whose events are the input, and which shows the screen at the end of
// every frame. Its size is the screen's from the start and whenever it is
// resized. One window at a time, on the main thread.
#include "engine/frame/FrameStep.h"
#include "engine/window/WindowInput.h"

struct SDL_Window;

namespace Engine {

class Window {
 public:
  // Opens the window and the render device on it. Throws std::runtime_error
  // "cannot open a window: ..." or Render::RenderError "cannot create an
  // OpenGL ES 3 context: ...".
  Window(int width, int height);
  // Closes the render device, if still open, before the window it draws into.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

 private:
  SDL_Window* window_ = nullptr;
  WindowInput input_;
  FrameStep present_;
};

}  // namespace Engine
