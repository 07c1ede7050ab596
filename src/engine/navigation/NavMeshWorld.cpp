/*
 * Holds the one nav mesh, its crowd and the list of joined agents, which surfaces and agents
 * share. Membership has two levels: joined_ means an agent is on the list, while agent_ is its
 * place in the crowd, which needs a mesh close by. SetMesh carries the list over to a new crowd;
 * Step passes on changed settings, advances the crowd and then lets the agents follow.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Engine {
namespace {

constexpr int kCrowdCapacity = 1024;
constexpr float kLargestAgentRadius = 2.0f;

struct State {
  std::unique_ptr<NavServer::NavMeshData> mesh;
  std::unique_ptr<NavServer::NavCrowd> crowd;
  const void* owner = nullptr;
  std::vector<NavMeshAgent*> agents;  // joined, in joining order
};

// Never destroyed: agents of scenes alive at exit leave it last.
State& state() {
  static State* s = new State;
  return *s;
}

}  // namespace

void NavMeshWorld::SetMesh(std::unique_ptr<NavServer::NavMeshData> mesh, const void* owner) {
  State& s = state();
  // These ids belong to the old crowd and would name the wrong agents, or none, in the new one.
  for (NavMeshAgent* a : s.agents) a->agent_ = -1;
  // The crowd refers to the mesh, so it must go before the mesh does.
  s.crowd.reset();
  s.mesh = std::move(mesh);
  s.owner = owner;
  if (s.mesh) s.crowd = std::make_unique<NavServer::NavCrowd>(*s.mesh, kCrowdCapacity, kLargestAgentRadius);
  // Join appends to s.agents, so the loop runs over a copy.
  std::vector<NavMeshAgent*> agents = s.agents;
  s.agents.clear();
  for (NavMeshAgent* a : agents) {
    a->joined_ = false;
    Join(*a);
  }
}

void NavMeshWorld::ClearMesh(const void* owner) {
  if (state().owner == owner && state().mesh) SetMesh(nullptr, nullptr);
}

NavServer::NavMeshData* NavMeshWorld::mesh() { return state().mesh.get(); }
NavServer::NavCrowd* NavMeshWorld::crowd() { return state().crowd.get(); }

void NavMeshWorld::Join(NavMeshAgent& a) {
  State& s = state();
  if (!a.joined_) {
    s.agents.push_back(&a);
    a.joined_ = true;
  }
  // Without a crowd the agent just waits on the list until SetMesh joins it again.
  if (a.agent_ >= 0 || !s.crowd) return;
  auto id = s.crowd->Add(a.transform()->position(), {a.radius_, a.height_, a.speed_, a.acceleration_});
  if (!id) {
    Debug::LogWarning("NavMeshAgent '" + a.gameObject()->name() + "' is not close enough to the nav mesh");
    return;
  }
  a.agent_ = *id;
  a.paramsChanged_ = false;
  // A destination outlives a change of mesh, but the new crowd has not heard of it yet.
  if (a.hasDestination_ && !a.arrived_ && !a.stopped_) a.Send();
}

void NavMeshWorld::Leave(NavMeshAgent& a) {
  State& s = state();
  if (a.agent_ >= 0 && s.crowd) s.crowd->Remove(a.agent_);
  a.agent_ = -1;
  if (a.joined_) std::erase(s.agents, &a);
  a.joined_ = false;
}

void NavMeshWorld::Step(float dt) {
  State& s = state();
  if (!s.crowd || s.agents.empty()) return;
  for (NavMeshAgent* a : s.agents) {
    if (a->agent_ < 0 || !a->paramsChanged_) continue;
    s.crowd->SetParams(a->agent_, {a->radius_, a->height_, a->speed_, a->acceleration_});
    a->paramsChanged_ = false;
  }
  // With a dt of 0 the crowd stands still, yet Follow still runs and puts newly added agents'
  // objects on the mesh.
  if (dt > 0) s.crowd->Update(dt);
  for (NavMeshAgent* a : s.agents)
    if (a->agent_ >= 0) a->Follow(dt);
}

}  // namespace Engine
