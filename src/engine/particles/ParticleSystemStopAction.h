#pragma once
#include <cstdint>

namespace Engine {

// What a system does to its object once it has stopped and its last
// particle died: nothing, deactivate it, destroy it, or send it the message
// "OnParticleSystemStopped".
enum class ParticleSystemStopAction : std::int32_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

}  // namespace Engine
