#pragma once
// The nav mesh of its scene, made when the scene loads (at Awake): read from
// the nav-mesh asset `navMeshData` names (a resource, as `game-tool navmesh`
// writes it), or else baked from the scene's NavMeshSource meshes for an
// agent of the sizes below. It becomes the one nav mesh agents walk, until
// another surface makes one or this one is destroyed.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/navmesh/NavMeshBuildSettings.h"

namespace Engine {

class NavMeshSurface : public MonoBehaviour {
  REFLECT_CLASS(NavMeshSurface, MonoBehaviour)
 public:
  ~NavMeshSurface() override;

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  std::string navMeshData;

  NavServer::NavMeshBuildSettings settings() const;
  // Bakes from the scene now; false (with the reason logged) when it cannot.
  bool BuildNavMesh();

  // Off for tools that load scenes only to bake them.
  static void SetBuildOnLoad(bool value);

  static void Bind(Reflect::ClassBuilder<NavMeshSurface>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Engine
