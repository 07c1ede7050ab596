#include "uikit/EaseType.h"

namespace UIKit {

float Ease(EaseType type, float t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::QuadIn: return t * t;
    case EaseType::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case EaseType::QuadOut: break;
  }
  return 1 - (1 - t) * (1 - t);
}

}  // namespace UIKit
