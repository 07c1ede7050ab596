#pragma once
// Bakes the nav mesh of a scene from the meshes of its active NavMeshSource
// objects, in world space.
#include <memory>

#include "engine/navmesh/NavMeshBuildSettings.h"
#include "engine/navmesh/NavMeshData.h"

namespace Engine {

class Scene;

class NavMeshBaker {
 public:
  // Throws std::runtime_error when the scene has nothing walkable.
  static std::unique_ptr<NavServer::NavMeshData> Bake(const Scene& scene, const NavServer::NavMeshBuildSettings& settings);
};

}  // namespace Engine
