/*
 * Looks the collider up through its handle at each call, so a stored hit answers null after the
 * collider is gone, and transform follows suit.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

Collider* RaycastHit::collider() const { return hitCollider.Get(); }

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c != nullptr ? c->transform() : nullptr;
}

// `hitCollider` is bound only through the read-only collider property.
void RaycastHit::Bind(Reflect::ClassBuilder<RaycastHit>& b) {
  b.Field("point", &RaycastHit::point)
      .Field("normal", &RaycastHit::normal)
      .Field("distance", &RaycastHit::distance)
      .Property("collider", +[](const RaycastHit& h) { return h.collider(); })
      .Property("transform", +[](const RaycastHit& h) { return h.transform(); });
}

}  // namespace Engine
