#pragma once
// A short sideways jolt of one bone when its character is hit. It runs in the
// late update, after the animators posed the bone for the frame, so the jolt
// bends this frame's pose and fades back into it.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class HurtBone : public Engine::MonoBehaviour {
  REFLECT_CLASS(HurtBone, Engine::MonoBehaviour)
 public:
  void Hurt() { angelDrag = angelMax; }
  void Reset() { angelDrag = 0; }

  Reflect::Handle<Engine::Transform> baseTransform;
  Engine::Quaternion m_LastRot = Engine::QuaternionMath::identity();
  float speed = 10;
  float angelDrag = 0;
  float angelMax = 0.3f;

  static void Bind(Reflect::ClassBuilder<HurtBone>& b);

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Game::Runtime
