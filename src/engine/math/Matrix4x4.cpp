/*
 * Builds, inverts and reads 4x4 matrices through glm and binds them for scripts. Vectors stand as
 * columns on the right of a product, so in a * b the matrix b acts first; TRS and the two Multiply
 * calls rely on this.
 */
#include "engine/math/Matrix4x4.h"

#include "reflect/ClassBuilder.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

// glm's [] does not throw on a bad index, so the index is checked before use.
int checkedIndex(int index) {
  if (index < 0 || index > 3) throw std::out_of_range("matrix index " + std::to_string(index) + " is not in 0..3");
  return index;
}

}  // namespace

Matrix4x4 Matrix4x4Math::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Read right to left: scale, rotate, move. With scale 2, no rotation and position (1, 0, 0), the
  // point (1, 0, 0) becomes (2, 0, 0) and then (3, 0, 0).
  return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4x4(1.0f), scale);
}

Matrix4x4 Matrix4x4Math::Inverse(const Matrix4x4& m) { return glm::inverse(m); }
Matrix4x4 Matrix4x4Math::Transpose(const Matrix4x4& m) { return glm::transpose(m); }

Vector3 Matrix4x4Math::MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
  // w = 1 lets the translation column count. Dividing by r.w matters for projections; for a TRS
  // matrix r.w is 1.
  Vector4 r = m * Vector4(p, 1.0f);
  return Vector3(r) / r.w;
}

// w = 0 cancels the translation, so a direction is not moved by the matrix's position.
Vector3 Matrix4x4Math::MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

Vector4 Matrix4x4Math::GetColumn(const Matrix4x4& m, int index) { return m[checkedIndex(index)]; }

Vector4 Matrix4x4Math::GetRow(const Matrix4x4& m, int index) {
  int i = checkedIndex(index);
  return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

void Matrix4x4Math::Bind(Reflect::ClassBuilder<Matrix4x4>& b) {
  b.StaticProperty("identity", &identity)
      .StaticMethod("TRS", &TRS, {"position", "rotation", "scale"})
      .StaticMethod("Inverse", &Inverse, {"m"})
      .StaticMethod("Transpose", &Transpose, {"m"})
      .StaticMethod("MultiplyPoint", &MultiplyPoint, {"m", "point"})
      .StaticMethod("MultiplyVector", &MultiplyVector, {"m", "vector"})
      .StaticMethod("GetColumn", &GetColumn, {"m", "index"})
      .StaticMethod("GetRow", &GetRow, {"m", "index"})
      .StaticMethod("__mul", +[](const Matrix4x4& a, const Matrix4x4& c) { return a * c; }, {"a", "b"})
      .StaticMethod("__mul", +[](const Matrix4x4& a, const Vector4& v) { return a * v; }, {"a", "v"});
}

}  // namespace Engine
