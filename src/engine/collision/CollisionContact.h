#pragma once
// Two bodies that touch or overlap, with one point of their contact.
#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine::CollisionServer {

struct CollisionContact {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  glm::vec3 point{0};   // on b
  glm::vec3 normal{0};  // from b towards a
};

}  // namespace Engine::CollisionServer
