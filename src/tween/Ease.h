#pragma once
// The curves a tween runs along: each maps the share of the duration gone (0
// to 1) to the share of the way gone. OutQuad is the default: it starts fast
// and settles softly on the end value.
#include <cstdint>

namespace Tween {

enum class Ease : std::int32_t { Linear, InQuad, OutQuad, InOutQuad, OutCubic };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace Tween
