#pragma once
#include <cstdint>

namespace Engine {

// Whether a message nobody answers is logged as an error.
enum class SendMessageOptions : std::int32_t { RequireReceiver = 0, DontRequireReceiver = 1 };

}  // namespace Engine
