#pragma once
// A baked nav mesh: polygons over the walkable ground (Recast), searchable
// and walkable through Detour. Its asset form is the polygon mesh itself
// (docs/formats.md), checked field by field before Detour sees it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/navmesh/NavMeshBuildSettings.h"
#include "engine/navmesh/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine::NavServer {

class NavMeshData {
 public:
  ~NavMeshData();

  // Throws std::invalid_argument for bad geometry or settings, and
  // std::runtime_error when nothing walkable is left.
  static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
  // Throws NavMeshFormatError naming what is wrong.
  static std::unique_ptr<NavMeshData> Read(std::string_view bytes);
  std::string Write() const;

  // The nearest point of the mesh within `maxDistance` of `point`.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
  // Whether a point is one queries may ask about (finite, within a million units).
  static bool Reachable(const glm::vec3& point);
  int polygonCount() const;
  float agentRadius() const;

  dtNavMesh& native() const;
  dtNavMeshQuery& query() const;

  struct Impl;

 private:
  explicit NavMeshData(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::NavServer
