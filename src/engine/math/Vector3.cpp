/*
 * Supplies the 3-vector arithmetic, from lengths and angles to projection and stepping, and
 * registers it for reflection. The larger helpers build on the small ones: Lerp clamps and calls
 * LerpUnclamped, ProjectOnPlane subtracts Project, and the length tests share SqrMagnitude. Each
 * helper returns a new value and keeps no state.
 */
#include "engine/math/Vector3.h"

#include "reflect/ClassBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>


namespace Engine {

namespace {
// Shortest length that still counts as a direction in Normalize, and the distance below which
// Equals holds.
constexpr float kEpsilon = 1e-5f;
}

float Vector3Math::Magnitude(const Vector3& v) { return glm::length(v); }
float Vector3Math::SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 Vector3Math::Normalize(const Vector3& v) {
  float m = Magnitude(v);
  return m > kEpsilon ? v / m : zero();
}

float Vector3Math::Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Vector3Math::Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Vector3Math::Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

Vector3 Vector3Math::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// A `t` outside [0, 1] extrapolates: from 0 to 10, a `t` of 1.5 gives 15.
Vector3 Vector3Math::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Returns the target itself once it is within reach, so repeated calls land on it without
// overshooting: from 0 to 10 in steps of 3 the values are 3, 6, 9, 10. A negative step moves away
// from the target.
Vector3 Vector3Math::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float distance = Magnitude(delta);
  // The zero test matters for a negative step, where the first test fails and the division below
  // would be 0 / 0.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

float Vector3Math::Angle(const Vector3& from, const Vector3& to) {
  // One square root serves both lengths; a product near zero means there is no direction to
  // measure, and the angle is 0.
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding may leave the cosine slightly outside [-1, 1], where acos gives NaN.
  float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

Vector3 Vector3Math::Scale(const Vector3& a, const Vector3& b) { return a * b; }

// `onNormal` need not have unit length, because dividing by its squared length cancels the scale:
// (3, 4, 0) on (2, 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
Vector3 Vector3Math::Project(const Vector3& v, const Vector3& onNormal) {
  float sqr = SqrMagnitude(onNormal);
  if (sqr < 1e-15f) return zero();
  return onNormal * (Dot(v, onNormal) / sqr);
}

// Removes the part of `v` along the normal. With a near-zero normal Project returns zero, so `v`
// comes back unchanged.
Vector3 Vector3Math::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

// Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
// 0).
Vector3 Vector3Math::Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
Vector3 Vector3Math::Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }

// Comparing squares spares the root for vectors already short enough. With a limit of 5, (6, 8, 0)
// has 100 > 25 and is scaled by 5 / 10 to (3, 4, 0).
Vector3 Vector3Math::ClampMagnitude(const Vector3& v, float maxLength) {
  float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

bool Vector3Math::Equals(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < kEpsilon * kEpsilon; }

std::string Vector3Math::ToString(const Vector3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

void Vector3Math::Bind(Reflect::ClassBuilder<Vector3>& b) {
  b.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
  // The two-argument constructor needs a lambda because it fills in z as 0.
  b.Constructor<>()
      .Constructor(+[](float x, float y) { return Vector3(x, y, 0); }, {"x", "y"})
      .Constructor<float, float, float>({"x", "y", "z"})
      .Property("magnitude", &Magnitude)
      .Property("sqrMagnitude", &SqrMagnitude)
      .Property("normalized", &Normalize);
  b.StaticProperty("zero", &zero)
      .StaticProperty("one", &one)
      .StaticProperty("up", &up)
      .StaticProperty("down", &down)
      .StaticProperty("left", &left)
      .StaticProperty("right", &right)
      .StaticProperty("forward", &forward)
      .StaticProperty("back", &back);
  b.StaticMethod("Distance", &Distance, {"a", "b"})
      .StaticMethod("Dot", &Dot, {"a", "b"})
      .StaticMethod("Cross", &Cross, {"a", "b"})
      .StaticMethod("Normalize", &Normalize, {"v"})
      .StaticMethod("Lerp", &Lerp, {"a", "b", "t"})
      .StaticMethod("LerpUnclamped", &LerpUnclamped, {"a", "b", "t"})
      .StaticMethod("MoveTowards", &MoveTowards, {"current", "target", "maxDistanceDelta"})
      .StaticMethod("Angle", &Angle, {"from", "to"})
      .StaticMethod("Scale", &Scale, {"a", "b"})
      .StaticMethod("Project", &Project, {"v", "onNormal"})
      .StaticMethod("ProjectOnPlane", &ProjectOnPlane, {"v", "planeNormal"})
      .StaticMethod("Min", &Min, {"a", "b"})
      .StaticMethod("Max", &Max, {"a", "b"})
      .StaticMethod("ClampMagnitude", &ClampMagnitude, {"v", "maxLength"})
      .StaticMethod("Magnitude", &Magnitude, {"v"})
      .StaticMethod("SqrMagnitude", &SqrMagnitude, {"v"});
  // The scalar may stand on either side of a product, hence two entries for it; equality goes
  // through the tolerant Equals.
  b.StaticMethod("__add", +[](const Vector3& a, const Vector3& c) { return a + c; }, {"a", "b"})
      .StaticMethod("__sub", +[](const Vector3& a, const Vector3& c) { return a - c; }, {"a", "b"})
      .StaticMethod("__mul", +[](const Vector3& a, float s) { return a * s; }, {"a", "s"})
      .StaticMethod("__mul", +[](float s, const Vector3& a) { return a * s; }, {"s", "a"})
      .StaticMethod("__div", +[](const Vector3& a, float s) { return a / s; }, {"a", "s"})
      .StaticMethod("__unm", +[](const Vector3& a) { return -a; }, {"a"})
      .StaticMethod("__eq", &Equals, {"a", "b"})
      .StaticMethod("__tostring", &ToString, {"v"});
}

}  // namespace Engine
