/*
 * Names glm's matrix type for the engine and gathers the operations on it as static functions,
 * since a glm type cannot be given members of its own.
 */
#pragma once
// The engine's 4x4 matrix is glm's (column-major, m[column][row]).
#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "reflect/Convert.h"

namespace Engine {

using Matrix4x4 = glm::mat4;

class Matrix4x4Math {
 public:
  static Matrix4x4 identity() { return Matrix4x4(1.0f); }
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Inverse(const Matrix4x4& m);
  static Matrix4x4 Transpose(const Matrix4x4& m);
  static Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
  static Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector);
  static Vector4 GetColumn(const Matrix4x4& m, int index);
  static Vector4 GetRow(const Matrix4x4& m, int index);

  static void Bind(Reflect::ClassBuilder<Matrix4x4>& b);
};

}  // namespace Engine

// The alias and glm::mat4 are one type, so this covers both names.
REFLECT_VALUE_TYPE(glm::mat4);
