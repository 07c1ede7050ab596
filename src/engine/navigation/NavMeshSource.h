#pragma once
// Puts its object's mesh (the MeshFilter's) into the nav mesh baked for its
// scene: as ground to walk on, or with `walkable` false as an obstacle that
// only blocks.
#include "engine/core/Component.h"

namespace Engine {

class NavMeshSource : public Component {
  REFLECT_CLASS(NavMeshSource, Component)
 public:
  bool walkable = true;

  static void Bind(Reflect::ClassBuilder<NavMeshSource>& b);
};

}  // namespace Engine
