#pragma once
#include <cstdint>

namespace Engine {

// The phases of one frame, in the order they run.
enum class FramePhase : std::int32_t { Time, Input, FixedUpdate, Update, LateUpdate, Render, EndOfFrame, Destroy };

inline constexpr int kFramePhaseCount = 8;

}  // namespace Engine
