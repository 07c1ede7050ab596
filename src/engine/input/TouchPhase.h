#pragma once
#include <cstdint>

namespace Engine {

// Where a touch is in its life, as seen in one frame: Began and Ended (or
// Canceled) each last exactly the frame they happen in.
enum class TouchPhase : std::int32_t { Began, Moved, Stationary, Ended, Canceled };

}  // namespace Engine
