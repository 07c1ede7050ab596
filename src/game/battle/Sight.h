#pragma once
// The sight test of the perception tasks: the viewer sees the target when the
// target is within viewDistance (measured horizontally) and strictly inside
// half the field of view, and the line from the viewer's eye to the target
// point either reaches the target (or one of its parents or children) or the
// target has no collider at all.
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Game::Runtime {

class Sight {
 public:
  float fieldOfViewAngle = 90;
  float viewDistance = 1000;
  Engine::Vector3 offset{0, 0, 0};
  Engine::Vector3 targetOffset{0, 0, 0};
  int ignoreLayerMask = 0;

  bool Sees(const Engine::Transform& viewer, const Engine::Transform& target) const;
};

}  // namespace Game::Runtime
