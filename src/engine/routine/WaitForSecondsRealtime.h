#pragma once
// Waits for an amount of unscaled time: time scale and pauses do not stretch it.
#include "engine/routine/YieldInstruction.h"

namespace Engine {

class WaitForSecondsRealtime : public YieldInstruction {
  REFLECT_CLASS(WaitForSecondsRealtime, YieldInstruction)
 public:
  WaitForSecondsRealtime() = default;
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  Kind kind() const override { return Kind::RealtimeSeconds; }
  double seconds() const override { return seconds_; }
  static void Bind(Reflect::ClassBuilder<WaitForSecondsRealtime>& b) { b.Constructor<float>({"seconds"}); }

 private:
  float seconds_ = 0;
};

}  // namespace Engine
