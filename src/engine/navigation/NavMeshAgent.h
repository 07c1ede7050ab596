#pragma once
// Walks its object over the nav mesh to a destination, steering round other
// agents (the crowd steps in the frame's update, after the components').
// While enabled on an active object it stands on the mesh, or waits for one.
// It stops once within `stoppingDistance` of where it is going; an
// unreachable destination is walked to the reachable point nearest it, and
// `pathStatus` then says PathPartial.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPathStatus.h"

namespace Engine {

class NavMeshAgent : public Behaviour {
  REFLECT_CLASS(NavMeshAgent, Behaviour)
 public:
  ~NavMeshAgent() override;

  // The settings are finite and not negative (Reflect::ConversionError
  // otherwise, so that a template giving another fails as a bad field).
  float speed() const { return speed_; }
  void SetSpeed(float value);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float value);
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float value);
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float value);
  bool updatePosition = true;
  // Off: the agent moves its object but never turns it.
  bool updateRotation = true;

  // False (with a warning) off the mesh, or when no mesh is near `target`.
  bool SetDestination(const Vector3& target);
  // Where the agent is going: the destination, or the reachable point nearest it.
  Vector3 destination() const;
  bool isStopped() const { return stopped_; }
  // A stopped agent halts at once and keeps its destination for when it goes on.
  void SetIsStopped(bool value);
  void ResetPath();
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const { return status_; }
  float remainingDistance() const;
  Vector3 velocity() const;
  bool isOnNavMesh() const { return agent_ >= 0; }
  // Moves to the mesh point nearest `position` and forgets the destination;
  // false when no mesh is near.
  bool Warp(const Vector3& position);

  static void Bind(Reflect::ClassBuilder<NavMeshAgent>& b);

 protected:
  void Attached() override { Refresh(); }
  void HierarchyActivationChanged() override { Refresh(); }
  void EnabledChanged() override { Refresh(); }
  void Destroying() override;

 private:
  friend class NavMeshWorld;

  void Refresh();
  // After the crowd moved: the object follows, turns and maybe arrives.
  void Follow(float dt);
  bool Send();

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float radius_ = 0.5f;
  float height_ = 2;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  int agent_ = -1;            // in the crowd; -1 while not on a mesh
  bool joined_ = false;       // taking part, with or without a mesh
  bool paramsChanged_ = false;
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  Vector3 requested_{0};
  Vector3 resolved_{0};  // where the crowd last said the path ends
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace Engine
