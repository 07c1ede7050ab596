#pragma once
// The engine's 4-vector is glm's; Vector4Math carries the helpers that scripts
// know as Vector4's static members and operators.
#include <string>

#include <glm/vec4.hpp>

#include "reflect/Convert.h"

namespace Engine {

using Vector4 = glm::vec4;

class Vector4Math {
 public:
  static Vector4 zero() { return {0, 0, 0, 0}; }
  static Vector4 one() { return {1, 1, 1, 1}; }

  static float Magnitude(const Vector4& v);
  static float Dot(const Vector4& a, const Vector4& b);
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  static bool Equals(const Vector4& a, const Vector4& b);
  static std::string ToString(const Vector4& v);

  static void Bind(Reflect::ClassBuilder<Vector4>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(glm::vec4);
