#pragma once
#include <cstdint>

namespace Framework {

// Where the resource component reads resources from, when the base component
// is not in editor resource mode (then it reads the content folder's loose
// files): Package, a pack shipped beside the application; Updatable, that pack
// and the read-write folder that updates fill.
enum class ResourceMode : std::int32_t { Unspecified = 0, Package = 1, Updatable = 2 };

}  // namespace Framework
