#pragma once
// One key of an animation curve: a value at a time, with the slopes the
// curve has arriving at it and leaving it (value units per second).
namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

}  // namespace Engine
