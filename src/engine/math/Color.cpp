/*
 * Blends, prints and binds colours. Bind exposes the channels, constructors, named colours and
 * Lerp, and maps script operators such as __add and __mul to the struct's own operators, so both
 * sides compute alike.
 */
#include "engine/math/Color.h"

#include "reflect/ClassBuilder.h"

#include <algorithm>

#include <fmt/format.h>

namespace Engine {

// Alpha blends like the other channels. From 0.2 to 0.6, t = 0.25 gives 0.2 + 0.4 * 0.25 = 0.3; t
// = 3 counts as 1 and gives y.
Color Color::Lerp(const Color& x, const Color& y, float t) { return x + (y - x) * std::clamp(t, 0.0f, 1.0f); }

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

void Color::Bind(Reflect::ClassBuilder<Color>& b) {
  b.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
  b.Constructor<>()
      .Constructor<float, float, float>({"r", "g", "b"})
      .Constructor<float, float, float, float>({"r", "g", "b", "a"});
  // gray and grey are two names for one colour.
  b.StaticProperty("red", &red)
      .StaticProperty("green", &green)
      .StaticProperty("blue", &blue)
      .StaticProperty("white", &white)
      .StaticProperty("black", &black)
      .StaticProperty("yellow", &yellow)
      .StaticProperty("cyan", &cyan)
      .StaticProperty("magenta", &magenta)
      .StaticProperty("gray", &gray)
      .StaticProperty("grey", &gray)
      .StaticProperty("clear", &clear);
  b.StaticMethod("Lerp", &Lerp, {"a", "b", "t"});
  // __mul has three overloads: by a colour, and by a number on either side. The struct has no
  // float * Color, so that lambda swaps the operands.
  b.StaticMethod("__add", +[](const Color& x, const Color& y) { return x + y; }, {"x", "y"})
      .StaticMethod("__sub", +[](const Color& x, const Color& y) { return x - y; }, {"x", "y"})
      .StaticMethod("__mul", +[](const Color& x, const Color& y) { return x * y; }, {"x", "y"})
      .StaticMethod("__mul", +[](const Color& x, float s) { return x * s; }, {"x", "s"})
      .StaticMethod("__mul", +[](float s, const Color& x) { return x * s; }, {"s", "x"})
      .StaticMethod("__div", +[](const Color& x, float s) { return x / s; }, {"x", "s"})
      .StaticMethod("__eq", +[](const Color& x, const Color& y) { return x == y; }, {"x", "y"})
      .StaticMethod("__tostring", +[](const Color& x) { return x.ToString(); }, {"x"});
}

}  // namespace Engine
