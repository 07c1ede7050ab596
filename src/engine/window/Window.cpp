#include "engine/window/Window.h"

#include <stdexcept>
#include <string>

#include "engine/device/Screen.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"

// Last: the window-system header brings Xlib's macros (None, Always, ...).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace Engine {
namespace {

[[noreturn]] void failWindow(const std::string& reason) {
  throw std::runtime_error("cannot open a window: " + reason);
}

// The render device draws through EGL on X11; under Wayland that is XWayland.
void startVideo() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Interrupts end the process as they do without a window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Fingers are reported as fingers only; Input makes the pointer of them when asked to.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failWindow(SDL_GetError());
}

Render::RenderDevice::NativeWindow nativeOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) failWindow(SDL_GetError());
  if (info.subsystem != SDL_SYSWM_X11) failWindow("the window is not an X11 window");
  return {info.info.x11.display, static_cast<std::uintptr_t>(info.info.x11.window)};
}

}  // namespace

Window::Window(int width, int height) {
  startVideo();
  window_ = SDL_CreateWindow("game-client", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    failWindow(reason);
  }
  try {
    // A window manager may have given another size than asked for.
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    Screen::SetSize(width, height);
    Render::RenderDevice::OpenOnWindow(nativeOf(window_), width, height);
  } catch (...) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  Input::AddSource(input_);
  present_ = PlayerLoop::AddStep(FramePhase::EndOfFrame, FrameStepOrder::WindowPresent, "window",
                                 [] { Render::RenderDevice::Present(); });
}

Window::~Window() {
  present_.Reset();
  Render::RenderDevice::Close();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace Engine
