#pragma once
// Where an object's local units land in stage pixels: a scale and an offset
// per axis (UI objects are not rotated), y growing downwards.
#include "engine/math/Vector2.h"

namespace UIKit {

struct Placement {
  float sx = 1, sy = 1, tx = 0, ty = 0;

  Engine::Vector2 Apply(const Engine::Vector2& p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  // Undoes Apply; a zero scale maps everything onto the offset.
  Engine::Vector2 Invert(const Engine::Vector2& p) const {
    return {sx != 0 ? (p.x - tx) / sx : 0, sy != 0 ? (p.y - ty) / sy : 0};
  }
  // This placement after `inner`: inner's units to this one's target.
  Placement Then(const Placement& inner) const { return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty}; }
};

}  // namespace UIKit
