#pragma once
// World-space triangles to bake: walkable ground, and obstacles that only
// block (nothing on or in them is walkable).
#include <vector>

#include <glm/vec3.hpp>

namespace Engine::NavServer {

struct NavMeshGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;          // three per triangle
  std::vector<bool> walkable;        // one per triangle
};

}  // namespace Engine::NavServer
