#pragma once
// Which bodies a query sees: those on a layer of the mask, and triggers only
// when asked for.
#include <cstdint>

namespace Engine::CollisionServer {

struct CollisionFilter {
  std::uint32_t layerMask = 0xffffffffu;
  bool hitTriggers = true;
};

}  // namespace Engine::CollisionServer
