#pragma once
// The run's nav mesh (the last one a scene baked or read) and the crowd that
// walks it; every enabled agent joins, and joins again on a new mesh.
#include <memory>

#include "engine/navmesh/NavCrowd.h"
#include "engine/navmesh/NavMeshData.h"

namespace Engine {

class NavMeshAgent;

class NavMeshWorld {
 public:
  static void SetMesh(std::unique_ptr<NavServer::NavMeshData> mesh, const void* owner);
  // Only the owner that set the mesh takes it away.
  static void ClearMesh(const void* owner);
  static NavServer::NavMeshData* mesh();
  static NavServer::NavCrowd* crowd();

  static void Join(NavMeshAgent& agent);
  static void Leave(NavMeshAgent& agent);
  // The crowd's move over `dt` seconds, then each agent follows.
  static void Step(float dt);
};

}  // namespace Engine
