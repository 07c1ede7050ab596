#pragma once
#include <cstdint>

namespace Engine {

// Whether an agent's path reaches its destination (Complete), ends at the
// reachable point nearest it (Partial), or there is none (Invalid).
enum class NavMeshPathStatus : std::int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

}  // namespace Engine
