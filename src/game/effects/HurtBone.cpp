#include "game/effects/HurtBone.h"

#include <algorithm>

#include "engine/frame/Time.h"

namespace Game::Runtime {

void HurtBone::Awake() {
  if (baseTransform.IsNull()) baseTransform = transform();
}

void HurtBone::LateUpdate() {
  Engine::Transform* bone = baseTransform.Get();
  if (bone == nullptr) return;
  const float t = std::clamp(speed * Engine::Time::deltaTime(), 0.0f, 1.0f);
  angelDrag += (0.0f - angelDrag) * t;
  const Engine::Quaternion& pose = bone->localRotation();
  // The jolt goes onto the raw z component, not onto an angle: the normalised
  // blend below turns it into a small tilt.
  m_LastRot = Engine::QuaternionMath::Make(pose.x, pose.y, pose.z + angelDrag, pose.w);
  bone->SetLocalRotation(Engine::QuaternionMath::Lerp(m_LastRot, pose, t));
}

void HurtBone::Bind(Reflect::ClassBuilder<HurtBone>& b) {
  b.Method("Hurt", &HurtBone::Hurt)
      .Method("Reset", &HurtBone::Reset)
      .Field("baseTransform", &HurtBone::baseTransform)
      .Field("m_LastRot", &HurtBone::m_LastRot)
      .Field("speed", &HurtBone::speed)
      .Field("angelDrag", &HurtBone::angelDrag)
      .Field("angelMax", &HurtBone::angelMax);
}

}  // namespace Game::Runtime
