#pragma once
// A collision volume on a game object, following its transform. It is in the
// physics world while enabled on an active object, on its object's layer.
// Triggers are seen by queries that ask for them and report what enters them;
// solid colliders stop rays and report collisions with Rigidbodies.
#include <cstdint>

#include "engine/collision/CollisionShape.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Rigidbody;

class Collider : public Behaviour {
  REFLECT_CLASS(Collider, Behaviour)
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // The Rigidbody on this object or its nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  bool inWorld() const { return body_ != 0; }

  static void Bind(Reflect::ClassBuilder<Collider>& b);

 protected:
  // The shape in world sizes and where it sits, for the transform as it is now.
  struct Placement {
    CollisionServer::CollisionShape shape;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
  };
  virtual Placement Place() const = 0;
  // False while there is nothing to collide with (a mesh collider without a mesh).
  virtual bool HasShape() const { return true; }
  // A field of the shape changed: the world takes it at its next sync.
  void ShapeChanged();

  void Attached() override { Refresh(); }
  void HierarchyActivationChanged() override { Refresh(); }
  void EnabledChanged() override { Refresh(); }
  void Destroying() override;

 protected:
  // Enters or leaves the world as the collider's state says.
  void Refresh();

 private:
  friend class PhysicsWorld;


  bool isTrigger_ = false;
  std::uint32_t body_ = 0;  // in the physics world; 0 while out of it
  Placement placed_;
  int placedLayer_ = 0;
};

}  // namespace Engine
