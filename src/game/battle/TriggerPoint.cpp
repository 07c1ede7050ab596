/*
 * Turns trigger contacts into a two-state signal and calls back only when the state flips.
 */
#include "game/battle/TriggerPoint.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Game::Runtime {

void TriggerPoint::OnTriggerEnter(Engine::Collider* other) {
  if (other == nullptr || other->gameObject()->layer() != kCrossingLayer) return;
  // The point is looked up once and then kept: an assigned one wins, then the first child, then
  // TriggerGameObject.
  if (EnterPoint.Get() == nullptr && transform()->childCount() > 0) EnterPoint = transform()->GetChild(0)->gameObject();
  if (EnterPoint.Get() == nullptr) EnterPoint = TriggerGameObject;
  if (Engine::GameObject* trigger = TriggerGameObject.Get()) trigger->transform()->SetLocalEulerAngles(Angles);
  Engine::GameObject* enterPoint = EnterPoint.Get();
  if (enterPoint == nullptr) return;
  Engine::Transform* crossing = other->transform();
  // A collider at the origin facing +z with the point at z = 5 gives d = 5, so it is entering; at
  // z = -5 it is leaving.
  const float d = Engine::Vector3Math::Dot(crossing->forward(), enterPoint->transform()->position() - crossing->position());
  const bool entering = d >= 0;
  if (entering == IsEnter) return;
  // Stored before the call so the callback already sees the new state.
  IsEnter = entering;
  if (EnterCallBack) EnterCallBack(TriggerGameObject.Get(), entering, this);
}

void TriggerPoint::Bind(Reflect::ClassBuilder<TriggerPoint>& b) {
  b.Field("TriggerGameObject", &TriggerPoint::TriggerGameObject)
      .Field("EnterPoint", &TriggerPoint::EnterPoint)
      .Field("Angles", &TriggerPoint::Angles)
      .Field("EnterCallBack", &TriggerPoint::EnterCallBack)
      .Field("IsEnter", &TriggerPoint::IsEnter);
}

}  // namespace Game::Runtime
