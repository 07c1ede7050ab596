#pragma once
#include <cstdint>

namespace Engine {

// Stop: end emitting and clear the particles at once, or let them live out.
enum class ParticleSystemStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

}  // namespace Engine
