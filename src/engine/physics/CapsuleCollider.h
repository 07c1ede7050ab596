#pragma once
// A capsule `height` long from cap to cap along `direction` (0 x, 1 y, 2 z),
// of `radius`, round `center`. A height below twice the radius makes a ball.
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
  REFLECT_CLASS(CapsuleCollider, Collider)
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  // Throws Reflect::ConversionError outside 0..2, so that a template naming
  // another fails as a bad field.
  void SetDirection(int value);

  static void Bind(Reflect::ClassBuilder<CapsuleCollider>& b);

 protected:
  Placement Place() const override;

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace Engine
