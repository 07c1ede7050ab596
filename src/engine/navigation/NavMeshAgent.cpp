/*
 * Keeps one object in step with its agent in the crowd of NavMeshWorld. Targets go to the crowd
 * through Send, the crowd moves in NavMeshWorld::Step, and Follow then copies position and heading
 * back and decides on arrival. The crowd drops its target on Stop, so the destination, and whether
 * it was reached or merely halted, is remembered here to answer queries and to send the target
 * again. An agent_ of -1 means no place in the crowd, so it is checked before the crowd is asked
 * about this agent.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshWorld.h"
#include "reflect/ConversionError.h"

namespace Engine {
namespace {

// Below this flat speed an agent keeps its facing.
constexpr float kTurningSpeed = 0.05f;
// With no stopping distance, an agent this close has arrived; so has one
// held within its radius of the destination (at the mesh's edge, where
// steering keeps it off the border), once it has all but stopped.
constexpr float kArrived = 0.05f;
constexpr float kHeldSpeed = 0.1f;

float flatLength(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// A NaN or infinite setting would carry into the crowd's positions, and from
// there into every query of the mesh.
float checked(float value, const char* field) {
  // NaN compares false with everything, so `value < 0` alone would let it through. Zero is
  // accepted.
  if (!std::isfinite(value) || value < 0)
    throw Reflect::ConversionError(std::string("NavMeshAgent.") + field + " must be a finite number, not negative");
  return value;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() { NavMeshWorld::Leave(*this); }

void NavMeshAgent::SetSpeed(float value) {
  speed_ = checked(value, "speed");
  // The crowd is not told here: the next NavMeshWorld::Step passes the settings on, so several
  // changes in one frame make one update.
  paramsChanged_ = true;
}

void NavMeshAgent::SetAcceleration(float value) {
  acceleration_ = checked(value, "acceleration");
  paramsChanged_ = true;
}

void NavMeshAgent::SetRadius(float value) {
  radius_ = checked(value, "radius");
  paramsChanged_ = true;
}

void NavMeshAgent::SetHeight(float value) {
  height_ = checked(value, "height");
  paramsChanged_ = true;
}

// Follow reads the angular speed and the stopping distance directly and the crowd never gets them,
// so neither setter marks paramsChanged_.
void NavMeshAgent::SetAngularSpeed(float value) { angularSpeed_ = checked(value, "angularSpeed"); }
void NavMeshAgent::SetStoppingDistance(float value) { stoppingDistance_ = checked(value, "stoppingDistance"); }

// Attaching, activation and enabling may each lead here in any order; that works because Join and
// Leave can both be repeated without effect.
void NavMeshAgent::Refresh() {
  if (isActiveAndEnabled()) NavMeshWorld::Join(*this);
  else NavMeshWorld::Leave(*this);
}

void NavMeshAgent::Destroying() { NavMeshWorld::Leave(*this); }

bool NavMeshAgent::Send() {
  bool sent = NavMeshWorld::crowd()->SetDestination(agent_, requested_);
  // PathComplete is provisional: the path is not known yet, and Follow corrects the status to
  // partial or complete once it is.
  status_ = sent ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathInvalid;
  return sent;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (agent_ < 0) {
    Debug::LogWarning("SetDestination can only be called on an active agent that has been placed on a NavMesh ('" +
                      (gameObject() ? gameObject()->name() : std::string()) + "')");
    return false;
  }
  // The target is kept as asked, not as snapped to the mesh, because Join sends it again when a
  // new mesh replaces this one.
  requested_ = target;
  resolved_ = target;
  arrived_ = false;
  // While stopped, the target is only recorded. It is first looked up on the mesh when
  // SetIsStopped(false) calls Send.
  if (stopped_) {
    hasDestination_ = true;
    status_ = NavMeshPathStatus::PathComplete;
    return true;
  }
  hasDestination_ = Send();
  return hasDestination_;
}

Vector3 NavMeshAgent::destination() const {
  if (!hasDestination_) return transform() ? transform()->position() : Vector3(0);
  // Once stopped or arrived, the crowd has no target left to ask for, so resolved_ answers
  // instead.
  if (agent_ >= 0 && !stopped_ && !arrived_ && NavMeshWorld::crowd()->hasDestination(agent_))
    return NavMeshWorld::crowd()->destination(agent_);
  return resolved_;
}

void NavMeshAgent::SetIsStopped(bool value) {
  if (stopped_ == value) return;
  stopped_ = value;
  if (agent_ < 0) return;
  if (stopped_) NavMeshWorld::crowd()->Stop(agent_);
  else if (hasDestination_ && !arrived_) Send();
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  status_ = NavMeshPathStatus::PathInvalid;
  if (agent_ >= 0) NavMeshWorld::crowd()->Stop(agent_);
}

bool NavMeshAgent::hasPath() const { return hasDestination_ && !arrived_ && !pathPending(); }

bool NavMeshAgent::pathPending() const {
  return agent_ >= 0 && hasDestination_ && !arrived_ && !stopped_ && NavMeshWorld::crowd()->pathPending(agent_);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_ || agent_ < 0) return 0;
  // The crowd would report 0 here because its target was reset, so the straight line to the
  // remembered destination is measured: 3 along x and 4 along z give 5.
  if (arrived_ || stopped_) {
    Vector3 gap = destination() - NavMeshWorld::crowd()->position(agent_);
    return std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
  }
  return NavMeshWorld::crowd()->remainingDistance(agent_);
}

Vector3 NavMeshAgent::velocity() const { return agent_ >= 0 ? NavMeshWorld::crowd()->velocity(agent_) : Vector3(0); }

bool NavMeshAgent::Warp(const Vector3& position) {
  NavServer::NavCrowd* crowd = NavMeshWorld::crowd();
  if (crowd == nullptr || !isActiveAndEnabled()) return false;
  // Join skips an agent that already has a place in the crowd, so it must leave first to be added
  // again at the new position.
  NavMeshWorld::Leave(*this);
  // Cleared before Join, which would otherwise send the old destination to the crowd again.
  hasDestination_ = false;
  arrived_ = false;
  status_ = NavMeshPathStatus::PathInvalid;
  Vector3 before = transform()->position();
  transform()->SetPosition(position);
  NavMeshWorld::Join(*this);
  if (agent_ < 0) {
    transform()->SetPosition(before);
    return false;
  }
  // The crowd puts the agent on the mesh, so the object takes that point rather than the one asked
  // for, even with updatePosition off.
  transform()->SetPosition(crowd->position(agent_));
  return true;
}

void NavMeshAgent::Follow(float dt) {
  NavServer::NavCrowd& crowd = *NavMeshWorld::crowd();
  Transform& t = *transform();
  if (updatePosition) t.SetPosition(crowd.position(agent_));
  if (updateRotation && dt > 0) {
    Vector3 v = crowd.velocity(agent_);
    if (flatLength(v) > kTurningSpeed) {
      // The vertical part is dropped so that the agent stays upright on slopes.
      Quaternion facing = QuaternionMath::LookRotation(Vector3(v.x, 0, v.z));
      // The turn is limited per frame: at 120 degrees per second and a dt of 0.02, to 2.4 degrees.
      t.SetRotation(QuaternionMath::RotateTowards(t.rotation(), facing, angularSpeed_ * dt));
    }
  }
  // While a path is pending the crowd has no final end point or partial flag, so the earlier
  // values stay.
  if (!hasDestination_ || arrived_ || stopped_ || crowd.pathPending(agent_)) return;
  status_ = crowd.partial(agent_) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  resolved_ = crowd.destination(agent_);
  const float remaining = crowd.remainingDistance(agent_);
  // With a radius of 0.5 and no stopping distance, an agent 0.3 away moving at 0.05 counts as held
  // and arrives; at speed 1 it walks on until it is within 0.05.
  const bool held = remaining < radius_ && flatLength(crowd.velocity(agent_)) < kHeldSpeed;
  if (remaining <= std::max(stoppingDistance_, kArrived) || held) {
    arrived_ = true;
    // Stop resets the crowd's target, so resolved_ has to be saved before this for destination()
    // to keep answering.
    crowd.Stop(agent_);
  }
}

void NavMeshAgent::Bind(Reflect::ClassBuilder<NavMeshAgent>& b) {
  b.Property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed)
      .Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration)
      .Property("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius)
      .Property("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight)
      .Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed)
      .Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property("destination", &NavMeshAgent::destination)
      .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
      .Property("hasPath", &NavMeshAgent::hasPath)
      .Property("pathPending", &NavMeshAgent::pathPending)
      .Property("pathStatus", &NavMeshAgent::pathStatus)
      .Property("remainingDistance", &NavMeshAgent::remainingDistance)
      .Property("velocity", &NavMeshAgent::velocity)
      .Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
      .Method("SetDestination", &NavMeshAgent::SetDestination, {"target"})
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("Warp", &NavMeshAgent::Warp, {"newPosition"});
}

}  // namespace Engine
