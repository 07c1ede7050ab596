#pragma once
// The window's events as input, read from SDL's event queue once per frame:
// mouse buttons, motion and wheel, fingers, keys, focus and minimising. The
// window's own changes are applied as they are read: a new size becomes the
// screen's, and a close quits the application. SDL's event subsystem must be
// running while the source reads.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace Engine {

class WindowInput : public InputSource {
 public:
  void Read(long frame, std::vector<InputEvent>& events) override;

 private:
  void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
  void TranslateWindow(const SDL_Event& event, std::vector<InputEvent>& events);
  // The engine's finger id for SDL's (touch device, finger): the lowest one
  // free while the finger is down, as a phone numbers its touches.
  int FingerId(std::int64_t device, std::int64_t finger);

  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  bool minimised_ = false;
};

}  // namespace Engine
