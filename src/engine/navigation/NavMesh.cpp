/*
 * Answers point queries against the mesh NavMeshWorld currently holds and passes the frame's delta
 * time on to its crowd, keeping no state of its own.
 */
#include "engine/navigation/NavMesh.h"

#include <cmath>

#include "engine/frame/Time.h"
#include "engine/navigation/NavMeshWorld.h"

namespace Engine {

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& sourcePosition, float maxDistance, int areaMask) {
  NavServer::NavMeshData* mesh = NavMeshWorld::mesh();
  // Walkable ground is bit 0 of the mask, so a mask of 2 finds nothing, while AllAreas (-1, with
  // all bits set) passes.
  if (mesh == nullptr || (areaMask & 1) == 0) return std::nullopt;
  auto found = mesh->SamplePosition(sourcePosition, maxDistance);
  if (!found) return std::nullopt;
  Vector3 gap = *found - sourcePosition;
  return NavMeshHit{*found, std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z), true};
}

bool NavMesh::hasNavMesh() { return NavMeshWorld::mesh() != nullptr; }

void NavMesh::UpdateAgents() { NavMeshWorld::Step(Time::deltaTime()); }

void NavMesh::Bind(Reflect::ClassBuilder<NavMesh>& b) {
  b.StaticMethod("SamplePosition", &NavMesh::SamplePosition,
                 {"sourcePosition", "maxDistance", {"areaMask", AllAreas}})
      .StaticProperty("hasNavMesh", &NavMesh::hasNavMesh)
      .StaticProperty("AllAreas", +[] { return AllAreas; });
}

}  // namespace Engine
