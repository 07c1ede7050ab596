#pragma once
#include <cstdint>

namespace Engine {

// Whether a query sees trigger colliders: as Physics::queriesHitTriggers says,
// never, or always.
enum class QueryTriggerInteraction : std::int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace Engine
