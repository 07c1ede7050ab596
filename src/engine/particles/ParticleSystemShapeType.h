#pragma once
#include <cstdint>

namespace Engine {

// Where particles start and which way they fly: from a disc along the
// cone's opening around +z, from a ball outwards, or from a box along +z.
enum class ParticleSystemShapeType : std::int32_t { Sphere = 0, Cone = 4, Box = 5 };

}  // namespace Engine
