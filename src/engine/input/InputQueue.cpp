/*
 * Appends the pushed events in their order, then empties the queue.
 */
#include "engine/input/InputQueue.h"

namespace Engine {

void InputQueue::Read(long, std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace Engine
