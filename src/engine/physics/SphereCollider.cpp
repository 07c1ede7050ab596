/*
 * Builds a ball's placement from its radius, centre and transform; the setters store the value
 * before they call ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderPlacement.h"

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

Collider::Placement SphereCollider::Place() const {
  const Transform& t = *transform();
  Vector3 s = ColliderPlacement::Scale(t);
  Placement p;
  p.shape.kind = CollisionServer::ShapeKind::Sphere;
  // A ball cannot stretch, so the largest scale part counts, and a negative radius loses its sign:
  // -0.5 under scale (1, 2, 3) gives 1.5.
  p.shape.radius = std::abs(radius_) * std::max({s.x, s.y, s.z});
  p.position = t.TransformPoint(center_);
  p.rotation = t.rotation();
  return p;
}

void SphereCollider::Bind(Reflect::ClassBuilder<SphereCollider>& b) {
  b.Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
      .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace Engine
