/*
 * Keeps a collider's place in the physics world in step with its state. Attaching, activation and
 * enabling all lead to Refresh, which adds or removes it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// The derived part is already gone here, so removal must not reach the pure virtual Place.
Collider::~Collider() { PhysicsWorld::Remove(*this); }

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  // Outside the world only the flag is kept.
  if (body_ != 0) PhysicsWorld::TriggerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr; }

void Collider::ShapeChanged() { PhysicsWorld::MarkChanged(); }

void Collider::Refresh() {
  if (isActiveAndEnabled() && HasShape()) PhysicsWorld::Add(*this);
  else PhysicsWorld::Remove(*this);
}

void Collider::Destroying() { PhysicsWorld::Remove(*this); }

void Collider::Bind(Reflect::ClassBuilder<Collider>& b) {
  b.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("attachedRigidbody", &Collider::attachedRigidbody);
}

}  // namespace Engine
