/*
 * Keeps the one global scale factor, either fixed by the caller or derived from a design size and
 * the screen. Refresh derives it again from the stored design size.
 */
#include "uikit/UIContentScaler.h"

#include <algorithm>
#include <utility>

#include "engine/device/Screen.h"

namespace UIKit {

void UIContentScaler::SetScaleFactor(float factor) {
  // Clearing the design size makes later Refresh calls return early, so they can't overwrite the
  // fixed factor.
  designWidth_ = designHeight_ = 0;
  factor_ = factor > 0 ? factor : 1;
}

void UIContentScaler::SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode) {
  designWidth_ = designWidth;
  designHeight_ = designHeight;
  mode_ = mode;
  Refresh();
}

void UIContentScaler::Refresh() {
  if (designWidth_ <= 0 || designHeight_ <= 0) return;
  float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // Without a usable screen size the previous factor stays.
  if (w <= 0 || h <= 0) return;
  float dw = static_cast<float>(designWidth_), dh = static_cast<float>(designHeight_);
  if ((w > h) != (dw > dh)) std::swap(dw, dh);
  // A 1080x1920 design on a 2400x1080 screen is swapped to 1920x1080, giving 1.25 by width and 1
  // by height; MatchWidthOrHeight takes 1.
  float byWidth = w / dw, byHeight = h / dh;
  switch (mode_) {
    case ScreenMatchMode::MatchWidth: factor_ = byWidth; break;
    case ScreenMatchMode::MatchHeight: factor_ = byHeight; break;
    case ScreenMatchMode::MatchWidthOrHeight: factor_ = std::min(byWidth, byHeight); break;
  }
}

void UIContentScaler::Bind(Reflect::ClassBuilder<UIContentScaler>& b) {
  b.StaticProperty("scaleFactor", &UIContentScaler::scaleFactor, &UIContentScaler::SetScaleFactor)
      .StaticMethod("SetContentScaleFactor", &UIContentScaler::SetContentScaleFactor,
                    {"designWidth", "designHeight", {"mode", ScreenMatchMode::MatchWidthOrHeight}});
}

}  // namespace UIKit
