/*
 * Gives the physics world a capsule along one local axis. The setters store a value and report the
 * change; Place derives the world radius and height from the current transform.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/ColliderPlacement.h"
#include "reflect/ConversionError.h"

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  // Checked before storing, so a refused value leaves the old direction, and Place can use
  // direction_ as a vector index.
  if (value < 0 || value > 2)
    throw Reflect::ConversionError("a capsule's direction is 0 (x), 1 (y) or 2 (z), not " + std::to_string(value));
  direction_ = value;
  ShapeChanged();
}

Collider::Placement CapsuleCollider::Place() const {
  const Transform& t = *transform();
  Vector3 s = ColliderPlacement::Scale(t);
  const int a = direction_;
  // The two axes across the capsule; for direction 1 these are z and x. The larger scale wins,
  // keeping the cross-section round.
  float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  Placement p;
  p.shape.kind = CollisionServer::ShapeKind::Capsule;
  p.shape.axis = a;
  p.shape.radius = std::abs(radius_) * across;
  // The height never drops below the two caps: radius 0.5, height 2 and scale (2, 1, 3) give
  // radius 1.5 and height 3, a ball.
  p.shape.height = std::max(std::abs(height_) * s[a], 2 * p.shape.radius);
  p.position = t.TransformPoint(center_);
  p.rotation = t.rotation();
  return p;
}

void CapsuleCollider::Bind(Reflect::ClassBuilder<CapsuleCollider>& b) {
  b.Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace Engine
