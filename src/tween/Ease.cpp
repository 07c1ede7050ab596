/*
 * Evaluates the easing curves as plain polynomials that give exactly 0 at 0 and 1 at 1, so every
 * curve meets both end values.
 */
#include "tween/Ease.h"

#include <algorithm>

namespace Tween {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
  }
  return t;
}

}  // namespace Tween
