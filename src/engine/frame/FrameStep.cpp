/*
 * Moves and releases the id of a registered step, so that one handle at a time owns it; id 0 marks
 * an empty handle.
 */
#include "engine/frame/FrameStep.h"

#include <utility>

#include "engine/frame/PlayerLoop.h"

namespace Engine {

FrameStep::~FrameStep() { Reset(); }

FrameStep::FrameStep(FrameStep&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

FrameStep& FrameStep::operator=(FrameStep&& other) noexcept {
  if (this != &other) {
    Reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void FrameStep::Reset() {
  // The id is cleared before RemoveStep runs, so a second Reset does nothing.
  if (id_ != 0) PlayerLoop::RemoveStep(std::exchange(id_, 0));
}

bool FrameStep::active() const { return id_ != 0 && PlayerLoop::HasStep(id_); }

}  // namespace Engine
