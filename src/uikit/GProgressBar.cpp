/*
 * Turns a value within a range into a bar width and a percent text. Each setter stores its number
 * and calls Refresh, which takes the share from ratio and writes it to the children. Setup must
 * run first, as it records the full bar width.
 */
#include "uikit/GProgressBar.h"

#include "uikit/UIObjectFactory.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

void GProgressBar::SetMin(double v) {
  min_ = v;
  Refresh();
}

void GProgressBar::SetMax(double v) {
  max_ = v;
  Refresh();
}

void GProgressBar::SetValue(double v) {
  value_ = v;
  Refresh();
}

float GProgressBar::ratio() const {
  // An empty or reversed range would spoil the division: with min and max both 5, value 5 gives 1
  // and value 4 gives 0.
  if (!(max_ > min_)) return value_ >= max_ ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0));
}

void GProgressBar::Setup(double min, double max, double value) {
  GObject* bar = GetChild("bar");
  barWidth_ = bar != nullptr ? bar->width() : -1;
  min_ = min;
  max_ = max;
  value_ = value;
  Refresh();
}

void GProgressBar::Refresh() {
  float r = ratio();
  // Measured from the recorded width, so repeated calls do not shrink the bar further. A full
  // width of 150 at share 0.3 gives 45 and "30%".
  if (GObject* bar = GetChild("bar"); bar != nullptr && barWidth_ >= 0) bar->SetSize(std::round(barWidth_ * r), bar->height());
  if (GObject* title = GetChild("title")) title->SetText(std::to_string(static_cast<int>(std::round(r * 100))) + "%");
}

void GProgressBar::Bind(Reflect::ClassBuilder<GProgressBar>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GProgressBar>(); })
      .Property("min", &GProgressBar::min, &GProgressBar::SetMin)
      .Property("max", &GProgressBar::max, &GProgressBar::SetMax)
      .Property("value", &GProgressBar::value, &GProgressBar::SetValue);
}

}  // namespace UIKit
