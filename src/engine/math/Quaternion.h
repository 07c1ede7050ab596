#pragma once
// The engine's rotation is glm's quaternion. Euler angles are degrees applied
// about z, then x, then y; with x right, y up and z forward a positive angle
// about y turns right seen from above.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector3.h"
#include "reflect/Convert.h"

namespace Engine {

using Quaternion = glm::quat;

class QuaternionMath {
 public:
  static Quaternion identity() { return {1, 0, 0, 0}; }
  // Components in the engine's order (x, y, z, w); glm's constructor takes w first.
  static Quaternion Make(float x, float y, float z, float w) { return {w, x, y, z}; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees);
  // Degrees in [0, 360) that Euler turns back into `q`.
  static Vector3 EulerAngles(const Quaternion& q);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // The rotation whose forward is `forward` and whose up leans towards `up`;
  // identity for a zero forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up);
  static Quaternion LookRotation(const Vector3& forward);
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static float Angle(const Quaternion& a, const Quaternion& b);
  static float Dot(const Quaternion& a, const Quaternion& b);
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Normalize(const Quaternion& q);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Equal as rotations (q and -q are the same rotation).
  static bool Equals(const Quaternion& a, const Quaternion& b);
  static std::string ToString(const Quaternion& q);

  static void Bind(Reflect::ClassBuilder<Quaternion>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(glm::quat);
