/*
 * Computes lengths, angles, blends and text for glm's 2-vector and registers them with its fields
 * and operators for reflection. Normalize rests on Magnitude, and Angle and Equals on
 * SqrMagnitude. The helpers keep no state, so they can be called in any order.
 */
#include "engine/math/Vector2.h"

#include "reflect/ClassBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>


namespace Engine {

float Vector2Math::Magnitude(const Vector2& v) { return glm::length(v); }
float Vector2Math::SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }

// Dividing by a tiny length would blow up, so a length of 1e-5 or less gives zero; (3, 4) has
// length 5 and gives (0.6, 0.8).
Vector2 Vector2Math::Normalize(const Vector2& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : zero();
}

float Vector2Math::Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
float Vector2Math::Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
Vector2 Vector2Math::Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Unsigned degrees from 0 to 180. For (1, 0) and (0, 2) the denominator is sqrt(1 * 4) = 2, the
// cosine 0 and the result 90.
float Vector2Math::Angle(const Vector2& from, const Vector2& to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN, so it is clamped first.
  return glm::degrees(std::acos(std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f)));
}

// The limit is 1e-5 squared, which spares the square root.
bool Vector2Math::Equals(const Vector2& a, const Vector2& b) { return SqrMagnitude(a - b) < 1e-10f; }

std::string Vector2Math::ToString(const Vector2& v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

void Vector2Math::Bind(Reflect::ClassBuilder<Vector2>& b) {
  b.Field("x", &Vector2::x).Field("y", &Vector2::y);
  b.Constructor<>()
      .Constructor<float, float>({"x", "y"})
      .Property("magnitude", &Magnitude)
      .Property("sqrMagnitude", &SqrMagnitude)
      .Property("normalized", &Normalize);
  b.StaticProperty("zero", &zero)
      .StaticProperty("one", &one)
      .StaticProperty("up", &up)
      .StaticProperty("down", &down)
      .StaticProperty("left", &left)
      .StaticProperty("right", &right);
  b.StaticMethod("Distance", &Distance, {"a", "b"})
      .StaticMethod("Dot", &Dot, {"a", "b"})
      .StaticMethod("Normalize", &Normalize, {"v"})
      .StaticMethod("Lerp", &Lerp, {"a", "b", "t"})
      .StaticMethod("Angle", &Angle, {"from", "to"});
  // Multiplication is registered twice so that the scalar may stand on either side.
  b.StaticMethod("__add", +[](const Vector2& a, const Vector2& c) { return a + c; }, {"a", "b"})
      .StaticMethod("__sub", +[](const Vector2& a, const Vector2& c) { return a - c; }, {"a", "b"})
      .StaticMethod("__mul", +[](const Vector2& a, float s) { return a * s; }, {"a", "s"})
      .StaticMethod("__mul", +[](float s, const Vector2& a) { return a * s; }, {"s", "a"})
      .StaticMethod("__div", +[](const Vector2& a, float s) { return a / s; }, {"a", "s"})
      .StaticMethod("__unm", +[](const Vector2& a) { return -a; }, {"a"})
      .StaticMethod("__eq", &Equals, {"a", "b"})
      .StaticMethod("__tostring", &ToString, {"v"});
}

}  // namespace Engine
