#pragma once
// A source that hands on the events pushed into it, at the next frame's
// reading: for a window whose events arrive in callbacks, and for tests.
#include <vector>

#include "engine/input/InputSource.h"

namespace Engine {

class InputQueue : public InputSource {
 public:
  void Push(const InputEvent& event) { pending_.push_back(event); }
  void Read(long frame, std::vector<InputEvent>& events) override;

 private:
  std::vector<InputEvent> pending_;
};

}  // namespace Engine
