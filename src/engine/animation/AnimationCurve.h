#pragma once
// A float over time through keys: cubic Hermite between neighbouring keys,
// held flat before the first and after the last (and for a NaN time).
#include <vector>

#include "engine/animation/Keyframe.h"

namespace Engine {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

  const std::vector<Keyframe>& keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
