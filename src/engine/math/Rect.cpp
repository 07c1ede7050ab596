/*
 * Edge tests, text form and reflection table for an axis-aligned rectangle. Both tests read the
 * edges through xMin to yMax, so a zero or negative width or height leaves a rectangle that
 * contains no point.
 */
#include "engine/math/Rect.h"

#include "reflect/ClassBuilder.h"

#include <fmt/format.h>

namespace Engine {

bool Rect::Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }

// Strict comparisons keep rectangles that merely share an edge from overlapping: x from 0 to 2
// against x from 2 to 4 fails, as 2 > 2 is false.
bool Rect::Overlaps(const Rect& o) const {
  return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

std::string Rect::ToString() const {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

void Rect::Bind(Reflect::ClassBuilder<Rect>& b) {
  b.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  b.Constructor<>().Constructor<float, float, float, float>({"x", "y", "width", "height"});
  b.Property("xMin", &Rect::xMin)
      .Property("yMin", &Rect::yMin)
      .Property("xMax", &Rect::xMax)
      .Property("yMax", &Rect::yMax)
      .Property("center", &Rect::center)
      .Property("size", &Rect::size)
      .Method("Contains", &Rect::Contains, {"point"})
      .Method("Overlaps", &Rect::Overlaps, {"other"});
  b.StaticMethod("__eq", +[](const Rect& a, const Rect& c) { return a == c; }, {"a", "b"})
      .StaticMethod("__tostring", +[](const Rect& r) { return r.ToString(); }, {"r"});
}

}  // namespace Engine
