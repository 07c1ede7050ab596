#pragma once
// The screen's resolution as the device reports it (settable for tests and the
// command line; 1920 x 1080 by default) and the resolution the game asked for.
#include "reflect/ClassBuilder.h"

namespace Engine {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Throws std::invalid_argument for sizes not above zero.
  static void SetResolution(int width, int height, bool fullscreen);
  // The device's own size (resets the current resolution to it).
  static void SetSize(int width, int height);

  static void Bind(Reflect::ClassBuilder<Screen>& b);
};

}  // namespace Engine
