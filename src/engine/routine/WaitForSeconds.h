#pragma once
// Waits for an amount of scaled time (it does not run out while time is paused).
#include "engine/routine/YieldInstruction.h"

namespace Engine {

class WaitForSeconds : public YieldInstruction {
  REFLECT_CLASS(WaitForSeconds, YieldInstruction)
 public:
  WaitForSeconds() = default;
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  Kind kind() const override { return Kind::ScaledSeconds; }
  double seconds() const override { return seconds_; }
  static void Bind(Reflect::ClassBuilder<WaitForSeconds>& b) { b.Constructor<float>({"seconds"}); }

 private:
  float seconds_ = 0;
};

}  // namespace Engine
