/*
 * Numbers the built-in shapes; Mesh::Primitive uses the values as cache indices.
 */
#pragma once
#include <cstdint>

namespace Engine {

enum class PrimitiveType : std::int32_t { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

}  // namespace Engine
