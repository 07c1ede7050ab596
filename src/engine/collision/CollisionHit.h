#pragma once
// Where a ray or a swept shape touched a body.
#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine::CollisionServer {

struct CollisionHit {
  std::uint32_t body = 0;
  float fraction = 0;  // along the cast, 0 at its start, 1 at its end
  glm::vec3 point{0};
  glm::vec3 normal{0};
};

}  // namespace Engine::CollisionServer
