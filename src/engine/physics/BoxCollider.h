#pragma once
// A box of `size`, centred on `center` in the object's space.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
  REFLECT_CLASS(BoxCollider, Collider)
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& value);

  static void Bind(Reflect::ClassBuilder<BoxCollider>& b);

 protected:
  Placement Place() const override;

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};

}  // namespace Engine
