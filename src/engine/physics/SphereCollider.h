#pragma once
// A ball of `radius` round `center`; a non-uniform scale takes its largest part.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
  REFLECT_CLASS(SphereCollider, Collider)
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);

  static void Bind(Reflect::ClassBuilder<SphereCollider>& b);

 protected:
  Placement Place() const override;

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace Engine
