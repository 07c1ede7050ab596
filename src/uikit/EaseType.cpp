/*
 * Translates the UI's ease values to the tween layer's; QuadOut and any value outside the enum
 * give OutQuad.
 */
#include "uikit/EaseType.h"

namespace UIKit {

Tween::Ease ToTweenEase(EaseType type) {
  switch (type) {
    case EaseType::Linear: return Tween::Ease::Linear;
    case EaseType::QuadIn: return Tween::Ease::InQuad;
    case EaseType::QuadInOut: return Tween::Ease::InOutQuad;
    case EaseType::QuadOut: break;
  }
  return Tween::Ease::OutQuad;
}

}  // namespace UIKit
