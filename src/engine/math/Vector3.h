#pragma once
// The engine's 3-vector is glm's; Vector3Math carries the helpers that scripts
// know as Vector3's static members and operators.
#include <string>

#include <glm/vec3.hpp>

#include "reflect/Convert.h"

namespace Engine {

using Vector3 = glm::vec3;

class Vector3Math {
 public:
  static Vector3 zero() { return {0, 0, 0}; }
  static Vector3 one() { return {1, 1, 1}; }
  static Vector3 up() { return {0, 1, 0}; }
  static Vector3 down() { return {0, -1, 0}; }
  static Vector3 left() { return {-1, 0, 0}; }
  static Vector3 right() { return {1, 0, 0}; }
  static Vector3 forward() { return {0, 0, 1}; }
  static Vector3 back() { return {0, 0, -1}; }

  static float Magnitude(const Vector3& v);
  static float SqrMagnitude(const Vector3& v);
  // The zero vector for vectors too short to have a direction.
  static Vector3 Normalize(const Vector3& v);
  static float Distance(const Vector3& a, const Vector3& b);
  static float Dot(const Vector3& a, const Vector3& b);
  static Vector3 Cross(const Vector3& a, const Vector3& b);
  // `t` is clamped to [0, 1]; LerpUnclamped is not.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Degrees between the two directions, 0 when either is too short.
  static float Angle(const Vector3& from, const Vector3& to);
  static Vector3 Scale(const Vector3& a, const Vector3& b);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // Equal within 1e-5 in distance, as the engine compares vectors.
  static bool Equals(const Vector3& a, const Vector3& b);
  static std::string ToString(const Vector3& v);

  static void Bind(Reflect::ClassBuilder<Vector3>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(glm::vec3);
