/*
 * Gives glm's 4-vector its length, dot product, blend, tolerant equality and text form, and
 * registers them for reflection. The functions are stateless, and w counts as an ordinary fourth
 * component throughout: (1, 2, 2, 4) has length 5.
 */
#include "engine/math/Vector4.h"

#include "reflect/ClassBuilder.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>


namespace Engine {

float Vector4Math::Magnitude(const Vector4& v) { return glm::length(v); }
float Vector4Math::Dot(const Vector4& a, const Vector4& b) { return glm::dot(a, b); }
// The clamp pins the result to `a` for a negative `t` and to `b` for one above 1.
Vector4 Vector4Math::Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Squared distance against 1e-5 squared, so vectors closer than 1e-5 are equal.
bool Vector4Math::Equals(const Vector4& a, const Vector4& b) { return glm::dot(a - b, a - b) < 1e-10f; }

std::string Vector4Math::ToString(const Vector4& v) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z, v.w);
}

void Vector4Math::Bind(Reflect::ClassBuilder<Vector4>& b) {
  b.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
  b.Constructor<>().Constructor<float, float, float, float>({"x", "y", "z", "w"}).Property("magnitude", &Magnitude);
  b.StaticProperty("zero", &zero).StaticProperty("one", &one);
  b.StaticMethod("Dot", &Dot, {"a", "b"}).StaticMethod("Lerp", &Lerp, {"a", "b", "t"});
  // Both orders of vector and scalar are registered for multiplication, while division takes the
  // vector first.
  b.StaticMethod("__add", +[](const Vector4& a, const Vector4& c) { return a + c; }, {"a", "b"})
      .StaticMethod("__sub", +[](const Vector4& a, const Vector4& c) { return a - c; }, {"a", "b"})
      .StaticMethod("__mul", +[](const Vector4& a, float s) { return a * s; }, {"a", "s"})
      .StaticMethod("__mul", +[](float s, const Vector4& a) { return a * s; }, {"s", "a"})
      .StaticMethod("__div", +[](const Vector4& a, float s) { return a / s; }, {"a", "s"})
      .StaticMethod("__unm", +[](const Vector4& a) { return -a; }, {"a"})
      .StaticMethod("__eq", &Equals, {"a", "b"})
      .StaticMethod("__tostring", &ToString, {"v"});
}

}  // namespace Engine
