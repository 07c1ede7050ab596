#pragma once
// A component whose child "bar" is as wide as the value's share of
// min..max of the width it had when made, and whose child "title" shows the
// share in percent.
#include "uikit/GComponent.h"

namespace UIKit {

class GProgressBar : public GComponent {
  REFLECT_CLASS(GProgressBar, GComponent)
 public:
  double min() const { return min_; }
  void SetMin(double v);
  double max() const { return max_; }
  void SetMax(double v);
  double value() const { return value_; }
  void SetValue(double v);
  // The bar's share, 0..1.
  float ratio() const;

  // After the children exist: the bar's width now is its full width.
  void Setup(double min, double max, double value);

  static void Bind(Reflect::ClassBuilder<GProgressBar>& b);

 private:
  void Refresh();

  double min_ = 0, max_ = 100, value_ = 0;
  float barWidth_ = -1;
};

}  // namespace UIKit
