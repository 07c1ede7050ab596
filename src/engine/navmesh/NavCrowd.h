#pragma once
// Agents walking a nav mesh together (DetourCrowd): paths, steering round
// each other, and moves stepped by Update. Agents are small indices.
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/navmesh/NavAgentParams.h"

class dtCrowd;

namespace Engine::NavServer {

class NavMeshData;

class NavCrowd {
 public:
  // The mesh must outlive the crowd.
  NavCrowd(const NavMeshData& mesh, int capacity, float maxAgentRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // The agent stands at the mesh point nearest `position`; nothing when the
  // crowd is full or the mesh is nowhere near.
  std::optional<int> Add(const glm::vec3& position, const NavAgentParams& params);
  void Remove(int agent);
  void SetParams(int agent, const NavAgentParams& params);
  // False when no mesh is near `target`. An unreachable target is walked to
  // the reachable point nearest it (partial()).
  bool SetDestination(int agent, const glm::vec3& target);
  // Forgets the destination and halts at once.
  void Stop(int agent);
  void Update(float dt);

  glm::vec3 position(int agent) const;
  glm::vec3 velocity(int agent) const;
  // Where the agent is going: the destination, or the reachable point nearest it.
  glm::vec3 destination(int agent) const;
  bool hasDestination(int agent) const;
  bool pathPending(int agent) const;
  bool partial(int agent) const;
  // Along the path's next corners, then straight to the destination; 0 without one.
  float remainingDistance(int agent) const;

  dtCrowd& native();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::NavServer
