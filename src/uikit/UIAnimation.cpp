/*
 * Hands an animation to the stage once; scheduled_ blocks repeated requests.
 */
#include "uikit/UIAnimation.h"

#include "uikit/Stage.h"

namespace UIKit {

void UIAnimation::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  Stage::inst().Schedule(this);
}

}  // namespace UIKit
