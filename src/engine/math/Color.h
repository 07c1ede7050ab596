/*
 * Holds a colour as four plain floats and does its arithmetic channel by channel, alpha included.
 * The operators do not clamp, so sums and products can leave the 0 to 1 range until the caller
 * brings them back.
 */
#pragma once
// An RGBA colour with float channels, 0 to 1.
#include <string>

#include "reflect/Convert.h"

namespace Engine {

struct Color {
  // Alpha starts at 1, so Color{} is opaque black and three values give an opaque colour.
  float r = 0, g = 0, b = 0, a = 1;

  static Color red() { return {1, 0, 0, 1}; }
  static Color green() { return {0, 1, 0, 1}; }
  static Color blue() { return {0, 0, 1, 1}; }
  static Color white() { return {1, 1, 1, 1}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static Color cyan() { return {0, 1, 1, 1}; }
  static Color magenta() { return {1, 0, 1, 1}; }
  static Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color clear() { return {0, 0, 0, 0}; }

  static Color Rgb(float r, float g, float b) { return {r, g, b, 1}; }
  static Color Rgba(float r, float g, float b, float a) { return {r, g, b, a}; }
  // `t` is clamped to [0, 1].
  static Color Lerp(const Color& x, const Color& y, float t);
  // Exact comparison of the four channels, with no tolerance for rounding.
  bool operator==(const Color&) const = default;
  // Alphas add too: red() + green() is {1, 1, 0, 2}.
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  std::string ToString() const;

  static void Bind(Reflect::ClassBuilder<Color>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::Color);
