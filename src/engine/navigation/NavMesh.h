#pragma once
// Questions about the nav mesh agents walk.
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The mesh point nearest `sourcePosition` within `maxDistance`; nothing
  // without a mesh or when none is that close. Walkable ground is the only area.
  static std::optional<NavMeshHit> SamplePosition(const Vector3& sourcePosition, float maxDistance,
                                                  int areaMask = AllAreas);
  static bool hasNavMesh();

  // The agents' step of the frame.
  static void UpdateAgents();

  static void Bind(Reflect::ClassBuilder<NavMesh>& b);
};

}  // namespace Engine
