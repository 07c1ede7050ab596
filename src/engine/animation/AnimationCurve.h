#pragma once
// A float over time through keys: cubic Hermite between neighbouring keys,
// held flat before the first and after the last.
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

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
