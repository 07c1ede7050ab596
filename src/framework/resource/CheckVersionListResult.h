#pragma once
#include <cstdint>

namespace Framework {

// Whether the version list at hand is the one of the asked internal resource
// version (Updated) or has to be fetched (NeedUpdate).
enum class CheckVersionListResult : std::int32_t { Updated = 0, NeedUpdate = 1 };

}  // namespace Framework
