/*
 * Fits an axis-aligned box around a box moved by a matrix, and binds the type for reflection.
 */
#include "engine/camera/Bounds.h"

#include <cmath>

#include "reflect/ClassBuilder.h"

namespace Engine {

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  Vector3 c = Vector3(m * glm::vec4(center, 1));
  Vector3 e(0);
  // Absolute values add up the furthest reach along each axis: a quarter turn about z makes
  // extents (2, 1, 1) into (1, 2, 1).
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i < 3; ++i) e[axis] += std::abs(m[i][axis]) * extents[i];
  return {c, e};
}

void Bounds::Bind(Reflect::ClassBuilder<Bounds>& b) {
  b.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
  b.Constructor<>();
  b.Property("min", &Bounds::min).Property("max", &Bounds::max).Property("size", &Bounds::size);
}

}  // namespace Engine
