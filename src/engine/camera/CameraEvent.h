#pragma once
#include <cstdint>

namespace Engine {

// Where in a camera's frame its draw lists run.
enum class CameraEvent : std::int32_t { BeforeImageEffects = 0, AfterImageEffects = 1 };

}  // namespace Engine
