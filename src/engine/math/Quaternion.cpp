/*
 * Makes, converts, blends and compares rotations as glm quaternions, taking and giving angles in
 * degrees and working in radians. Euler composes three AngleAxis turns and EulerAngles undoes that
 * same order, so the two must change together. An axis or direction that normalises to zero gives
 * identity. Angle, Equals and the blends expect unit quaternions; RotateTowards measures its step
 * with Angle.
 */
#include "engine/math/Quaternion.h"

#include "reflect/ClassBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/mat3x3.hpp>


namespace Engine {
namespace {

float wrapDegrees(float degrees) {
  // fmod keeps the sign: -90 stays -90 and then becomes 270, while 730 gives 10.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 in float; returning 0 keeps the result below 360.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quaternion QuaternionMath::Euler(float x, float y, float z) {
  // The right-hand factor acts first: z, then x, then y.
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quaternion QuaternionMath::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// The matrix is Ry * Rx * Rz; its third column is (cos x sin y, -sin x, cos x cos y)
// and its second row (cos x sin z, cos x cos z, -sin x).
Vector3 QuaternionMath::EulerAngles(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
  // This is sin x; rounding can push it just past 1, where asin gives NaN.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    // cos x is a positive common factor of both arguments here, so it cancels in atan2.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: only y + z or y - z is defined, so z is 0.
    y = std::atan2(-m[0][2], m[0][0]);
    // y now holds the whole turn: Euler(90, 50, 20) comes back as (90, 30, 0), the same rotation.
    z = 0.0f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quaternion QuaternionMath::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vector3Math::Normalize(axis);
  if (n == Vector3(0)) return identity();
  return glm::angleAxis(glm::radians(degrees), n);
}

Quaternion QuaternionMath::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Vector3Math::Normalize(forward);
  if (z == Vector3(0)) return identity();
  Vector3 x = glm::cross(up, z);
  // The length is squared, so this means a cross product shorter than 1e-6; a zero `up` lands here
  // too.
  if (Vector3Math::SqrMagnitude(x) < 1e-12f) {
    // `up` is parallel to forward: any perpendicular serves as the up.
    Vector3 other = std::abs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    // `other` is the y axis unless z is close to it; for z = (0, 1, 0) it is the x axis, and x
    // comes out as (0, 0, 1).
    x = glm::cross(other, z);
  }
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion QuaternionMath::LookRotation(const Vector3& forward) { return LookRotation(forward, {0, 1, 0}); }

Quaternion QuaternionMath::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vector3Math::Normalize(from);
  Vector3 b = Vector3Math::Normalize(to);
  if (a == Vector3(0) || b == Vector3(0)) return identity();
  float cosine = glm::dot(a, b);
  // Near -1 the general formula below would divide by an s close to 0.
  if (cosine < -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any perpendicular axis.
    Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
    // When a lies on the x axis the first cross product is zero, so the y axis is used.
    if (Vector3Math::SqrMagnitude(axis) < 1e-12f) axis = glm::cross(Vector3(0, 1, 0), a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  Vector3 axis = glm::cross(a, b);
  // s is twice the cosine of half the angle. For 90 degrees cosine is 0, s is 1.414, w is 0.707
  // and axis / s has length 0.707, the sine of 45 degrees.
  float s = std::sqrt((1.0f + cosine) * 2.0f);
  // The constructor takes w first, while ToString and the script constructor put it last.
  return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

float QuaternionMath::Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float QuaternionMath::Angle(const Quaternion& a, const Quaternion& b) {
  // abs, because q and -q turn alike; min, because acos of more than 1 is NaN.
  float d = std::min(std::abs(Dot(a, b)), 1.0f);
  // acos is unreliable this close to 1, so turns under about 0.16 degrees read as 0.
  return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

Quaternion QuaternionMath::Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion QuaternionMath::Normalize(const Quaternion& q) { return glm::normalize(q); }

Quaternion QuaternionMath::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion QuaternionMath::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A negative dot means b lies the long way round; -b is the same rotation by the short way.
  Quaternion target = Dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1.0f - t) + target * t);
}

Quaternion QuaternionMath::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // 90 degrees apart with a limit of 30 gives t = 1/3. The cap at 1 prevents overshoot, and the
  // check above keeps angle from being 0 here.
  return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

// Uses the same tolerance as Angle's zero; bound as __eq, it is how scripts compare rotations.
bool QuaternionMath::Equals(const Quaternion& a, const Quaternion& b) { return std::abs(Dot(a, b)) > 1.0f - 1e-6f; }

std::string QuaternionMath::ToString(const Quaternion& q) {
  return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}

void QuaternionMath::Bind(Reflect::ClassBuilder<Quaternion>& b) {
  b.Field("x", &Quaternion::x).Field("y", &Quaternion::y).Field("z", &Quaternion::z).Field("w", &Quaternion::w);
  b.Constructor(&Make, {"x", "y", "z", "w"}).Property("eulerAngles", &EulerAngles).Property("normalized", &Normalize);
  b.StaticProperty("identity", &identity);
  // The casts pick one overload each; a plain &Euler would be ambiguous.
  b.StaticMethod("Euler", static_cast<Quaternion (*)(float, float, float)>(&Euler), {"x", "y", "z"})
      .StaticMethod("Euler", static_cast<Quaternion (*)(const Vector3&)>(&Euler), {"degrees"})
      .StaticMethod("AngleAxis", &AngleAxis, {"degrees", "axis"})
      .StaticMethod("LookRotation", static_cast<Quaternion (*)(const Vector3&, const Vector3&)>(&LookRotation),
                    {"forward", {"upwards", Vector3(0, 1, 0)}})
      .StaticMethod("FromToRotation", &FromToRotation, {"from", "to"})
      .StaticMethod("Angle", &Angle, {"a", "b"})
      .StaticMethod("Dot", &Dot, {"a", "b"})
      .StaticMethod("Inverse", &Inverse, {"q"})
      .StaticMethod("Normalize", &Normalize, {"q"})
      .StaticMethod("Slerp", &Slerp, {"a", "b", "t"})
      .StaticMethod("Lerp", &Lerp, {"a", "b", "t"})
      .StaticMethod("RotateTowards", &RotateTowards, {"from", "to", "maxDegreesDelta"});
  b.StaticMethod("__mul", +[](const Quaternion& a, const Quaternion& c) { return a * c; }, {"a", "b"})
      .StaticMethod("__mul", +[](const Quaternion& a, const Vector3& v) { return a * v; }, {"a", "v"})
      .StaticMethod("__eq", &Equals, {"a", "b"})
      .StaticMethod("__tostring", &ToString, {"q"});
}

}  // namespace Engine
