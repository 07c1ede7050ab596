#pragma once
// Where input comes from: a window, an input replay, a queue filled by
// tests. A source joins the input with Input::AddSource and leaves it when it
// is destroyed. At the start of each frame's Input phase every source, in the
// order they joined, appends what happened since its last reading; the input
// applies the events in that order.
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

class InputSource {
 public:
  InputSource() = default;
  virtual ~InputSource();
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;

  // `frame` is the frame being read (Time.frameCount).
  virtual void Read(long frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace Engine
