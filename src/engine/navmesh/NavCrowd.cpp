/*
 * Wraps Detour's crowd so that callers deal in agent ids, vectors and NavAgentParams. Calls that
 * name an agent go through Impl::at, which throws for an id not in use, and points from outside
 * are snapped to the mesh by Impl::nearest. SetDestination only files a request; Update finds the
 * path and moves the agents, and the queries read the state it leaves. The mesh is held by
 * reference and must outlive the crowd.
 */
#include "engine/navmesh/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <stdexcept>

#include "engine/navmesh/NavMeshData.h"

namespace Engine::NavServer {
namespace {

// How far off the mesh a destination or a new agent may be and still be taken.
constexpr float kReach[3] = {2.0f, 4.0f, 2.0f};

float distance(const float* a, const float* b) {
  float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Add and SetParams both build the full Detour settings here, so an update cannot lose flags set
// at the start. The ranges grow with the agent: a radius of 0.5 looks for neighbours within 6
// units and optimizes its path over 15.
dtCrowdAgentParams paramsOf(const NavAgentParams& p) {
  dtCrowdAgentParams a{};
  a.radius = p.radius;
  a.height = p.height;
  a.maxSpeed = p.maxSpeed;
  a.maxAcceleration = p.maxAcceleration;
  a.collisionQueryRange = p.radius * 12;
  a.pathOptimizationRange = p.radius * 30;
  a.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Picks the avoidance slot that the constructor fills; the two numbers must agree.
  a.obstacleAvoidanceType = 3;
  a.separationWeight = 2;
  return a;
}

}  // namespace

struct NavCrowd::Impl {
  const NavMeshData& mesh;
  dtCrowd* crowd = dtAllocCrowd();
  dtQueryFilter filter;
  explicit Impl(const NavMeshData& mesh) : mesh(mesh) {}
  ~Impl() { dtFreeCrowd(crowd); }

  const dtCrowdAgent& at(int agent) const {
    const dtCrowdAgent* a = crowd->getAgent(agent);
    // Detour returns null for an index out of range, but a removed agent's slot still exists with
    // `active` false, so both are checked.
    if (a == nullptr || !a->active) throw std::out_of_range("no crowd agent " + std::to_string(agent));
    return *a;
  }
  // Detour reports success with a ref of 0 when no polygon lies in the search box, hence the last
  // test. kReach is the box's half size: a point 3 above flat ground is found, one 3 beyond its
  // edge along x is not.
  bool nearest(const glm::vec3& p, dtPolyRef& ref, float* point) const {
    return NavMeshData::Reachable(p) &&
           dtStatusSucceed(mesh.query().findNearestPoly(&p.x, kReach, &filter, &ref, point)) && ref != 0;
  }
};

NavCrowd::NavCrowd(const NavMeshData& mesh, int capacity, float maxAgentRadius)
    : impl_(std::make_unique<Impl>(mesh)) {
  if (!impl_->crowd->init(capacity, maxAgentRadius, &mesh.native()))
    throw std::runtime_error("nav crowd: Detour could not make a crowd of " + std::to_string(capacity));
  // Starts from a copy of slot 0, so just the three sampling values below differ from Detour's
  // defaults.
  dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 3;
  avoidance.adaptiveDepth = 3;
  impl_->crowd->setObstacleAvoidanceParams(3, &avoidance);
}

NavCrowd::~NavCrowd() = default;

std::optional<int> NavCrowd::Add(const glm::vec3& position, const NavAgentParams& params) {
  dtPolyRef ref;
  float point[3];
  if (!impl_->nearest(position, ref, point)) return std::nullopt;
  dtCrowdAgentParams p = paramsOf(params);
  int agent = impl_->crowd->addAgent(point, &p);
  if (agent < 0) return std::nullopt;
  return agent;
}

void NavCrowd::Remove(int agent) {
  impl_->at(agent);
  impl_->crowd->removeAgent(agent);
}

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
  impl_->at(agent);
  dtCrowdAgentParams p = paramsOf(params);
  impl_->crowd->updateAgentParameters(agent, &p);
}

bool NavCrowd::SetDestination(int agent, const glm::vec3& target) {
  impl_->at(agent);
  dtPolyRef ref;
  float point[3];
  if (!impl_->nearest(target, ref, point)) return false;
  // True means the request was accepted, not that a path exists; the search happens in later
  // updates.
  return impl_->crowd->requestMoveTarget(agent, ref, point);
}

void NavCrowd::Stop(int agent) {
  impl_->at(agent);
  impl_->crowd->resetMoveTarget(agent);
  // Halts now instead of braking at the agent's acceleration.
  dtCrowdAgent* a = impl_->crowd->getEditableAgent(agent);
  // Detour accelerates from `vel` towards `nvel`, so any speed left in them would carry the agent
  // on.
  for (int i = 0; i < 3; ++i) a->vel[i] = a->dvel[i] = a->nvel[i] = 0;
}

void NavCrowd::Update(float dt) { impl_->crowd->update(dt, nullptr); }

glm::vec3 NavCrowd::position(int agent) const {
  const float* p = impl_->at(agent).npos;
  return {p[0], p[1], p[2]};
}

glm::vec3 NavCrowd::velocity(int agent) const {
  const float* v = impl_->at(agent).vel;
  return {v[0], v[1], v[2]};
}

glm::vec3 NavCrowd::destination(int agent) const {
  const dtCrowdAgent& a = impl_->at(agent);
  // Until the path is valid, the corridor does not yet lead to the new target, so the requested
  // point is given. On a partial path the corridor ends at the reachable point.
  const float* t = a.targetState == DT_CROWDAGENT_TARGET_VALID ? a.corridor.getTarget() : a.targetPos;
  return {t[0], t[1], t[2]};
}

bool NavCrowd::hasDestination(int agent) const {
  unsigned char s = impl_->at(agent).targetState;
  return s != DT_CROWDAGENT_TARGET_NONE && s != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavCrowd::pathPending(int agent) const {
  unsigned char s = impl_->at(agent).targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::partial(int agent) const { return impl_->at(agent).partial; }

float NavCrowd::remainingDistance(int agent) const {
  const dtCrowdAgent& a = impl_->at(agent);
  if (a.targetState == DT_CROWDAGENT_TARGET_NONE || a.targetState == DT_CROWDAGENT_TARGET_FAILED) return 0;
  // No corners are known for the new target yet, so the straight line serves as an estimate.
  if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return distance(a.npos, a.targetPos);
  const float* target = a.corridor.getTarget();
  float total = 0;
  const float* from = a.npos;
  // Detour keeps only the next few corners. With corners 3 and then 4 further on, the sum is 7 if
  // the second is flagged as the end; if not, and the target lies 5 beyond it, the result is 12.
  // That last leg is a straight line, so a long winding path can come out too short.
  for (int i = 0; i < a.ncorners; ++i) {
    total += distance(from, &a.cornerVerts[i * 3]);
    from = &a.cornerVerts[i * 3];
    if (a.cornerFlags[i] & DT_STRAIGHTPATH_END) return total;
  }
  return total + distance(from, target);
}

dtCrowd& NavCrowd::native() { return *impl_->crowd; }

}  // namespace Engine::NavServer
