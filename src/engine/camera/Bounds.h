#pragma once
// An axis-aligned box by its centre and half size.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "reflect/Convert.h"

namespace Engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // The box around this one moved by `matrix`.
  Bounds Transformed(const Matrix4x4& matrix) const;

  static void Bind(Reflect::ClassBuilder<Bounds>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::Bounds);
