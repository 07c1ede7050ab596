#pragma once
#include <cstdint>

#include "tween/Ease.h"

namespace UIKit {

// How a UI animation runs from 0 to 1; QuadOut (fast, then slowing) is the default.
enum class EaseType : std::int32_t { Linear = 0, QuadOut = 1, QuadIn = 2, QuadInOut = 3 };

// The tween layer's curve of the same shape.
Tween::Ease ToTweenEase(EaseType type);

}  // namespace UIKit
