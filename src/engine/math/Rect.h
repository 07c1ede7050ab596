#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
#include <string>

#include "engine/math/Vector2.h"
#include "reflect/Convert.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 size() const { return {width, height}; }
  // Half-open on the maximum edges, as the engine tests points.
  bool Contains(const Vector2& point) const;
  bool Overlaps(const Rect& other) const;
  bool operator==(const Rect&) const = default;
  std::string ToString() const;

  static void Bind(Reflect::ClassBuilder<Rect>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::Rect);
