/*
 * Names glm's vec2 as the engine's Vector2 and declares stateless helpers beside it, since an
 * alias cannot gain members. The constants are functions that return a fresh value, and Bind hands
 * constants and helpers to the reflection builder.
 */
#pragma once
// The engine's 2-vector is glm's; Vector2Math carries the helpers that scripts
// know as Vector2's static members and operators.
#include <string>

#include <glm/vec2.hpp>

#include "reflect/Convert.h"

namespace Engine {

using Vector2 = glm::vec2;

class Vector2Math {
 public:
  static Vector2 zero() { return {0, 0}; }
  static Vector2 one() { return {1, 1}; }
  static Vector2 up() { return {0, 1}; }
  static Vector2 down() { return {0, -1}; }
  static Vector2 left() { return {-1, 0}; }
  static Vector2 right() { return {1, 0}; }

  static float Magnitude(const Vector2& v);
  static float SqrMagnitude(const Vector2& v);
  static Vector2 Normalize(const Vector2& v);
  static float Distance(const Vector2& a, const Vector2& b);
  static float Dot(const Vector2& a, const Vector2& b);
  // `t` is clamped to [0, 1], so the result does not pass either end.
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static float Angle(const Vector2& from, const Vector2& to);
  // Tolerant comparison; glm's own == stays exact.
  static bool Equals(const Vector2& a, const Vector2& b);
  static std::string ToString(const Vector2& v);

  static void Bind(Reflect::ClassBuilder<Vector2>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(glm::vec2);
