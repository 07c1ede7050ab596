#pragma once
// How many stage pixels one UI unit takes. With a design resolution the
// factor makes the design fit the screen: by width, by height, or (MatchWidthOrHeight)
// by whichever keeps all of the design on screen.
#include <cstdint>

#include "reflect/ClassBuilder.h"

namespace UIKit {

enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight = 0, MatchWidth = 1, MatchHeight = 2 };

class UIContentScaler {
 public:
  static float scaleFactor() { return factor_; }
  static void SetScaleFactor(float factor);
  // Portrait designs on landscape screens swap the design's sides first.
  static void SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode);
  // Recomputes the factor for the current screen size.
  static void Refresh();

  static void Bind(Reflect::ClassBuilder<UIContentScaler>& b);

 private:
  static inline float factor_ = 1;
  static inline int designWidth_ = 0, designHeight_ = 0;
  static inline ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace UIKit
