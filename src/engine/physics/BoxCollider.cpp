/*
 * Gives the physics world an oriented box built from a local centre and size. Each setter stores
 * its value and then reports a shape change, while Place works out the world box from the
 * transform at the time of the call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderPlacement.h"

namespace Engine {

void BoxCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

Collider::Placement BoxCollider::Place() const {
  const Transform& t = *transform();
  Placement p;
  p.shape.kind = CollisionServer::ShapeKind::Box;
  Vector3 size = size_ * ColliderPlacement::Scale(t);
  // Scale is never negative but size_ may be, so the sign is dropped here: size -1 under scale 2
  // gives -2, then a half extent of 1.
  p.shape.halfExtents = Vector3(size.x < 0 ? -size.x : size.x, size.y < 0 ? -size.y : size.y,
                                size.z < 0 ? -size.z : size.z) * 0.5f;
  p.position = t.TransformPoint(center_);
  p.rotation = t.rotation();
  return p;
}

void BoxCollider::Bind(Reflect::ClassBuilder<BoxCollider>& b) {
  b.Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
      .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace Engine
