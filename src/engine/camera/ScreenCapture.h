#pragma once
// Pictures of the screen, taken in the frame's Render phase once every camera
// has drawn. The screen is read back only for a picture asked for.
#include <string>

#include "reflect/Bytes.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class ScreenCapture {
 public:
  // Writes this frame's screen as a PNG file.
  static void CaptureScreenshot(const std::string& filename);
  // Writes the screen of every `every`th frame into `folder` as
  // "frame-000120.png" (the frame's number); an empty folder stops.
  // Throws std::invalid_argument for `every` below 1.
  static void Record(const std::string& folder, int every = 1);
  // The screen as it is now, as PNG bytes; empty while rendering is off.
  static Reflect::Bytes EncodeScreen();

  static void Bind(Reflect::ClassBuilder<ScreenCapture>& b);
};

}  // namespace Engine
