#pragma once
// The world-space form of one collider: a primitive with its final sizes
// (scale applied), or a triangle mesh with its scale.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine::CollisionServer {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Mesh };

struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle
};

struct CollisionShape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere, Capsule
  float height = 2.0f;          // Capsule: end to end, caps included
  int axis = 1;                 // Capsule: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMesh> mesh;  // Mesh
  glm::vec3 scale{1.0f};                     // Mesh

};

}  // namespace Engine::CollisionServer
