#pragma once
// Colour over a particle's life: from the start value to the end value, as
// factors of the particle's start colour.
#include "engine/math/Color.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class ColorOverLifetimeModule : public Reflect::RefCounted {
  REFLECT_CLASS(ColorOverLifetimeModule, Reflect::RefCounted)
 public:
  bool enabled = false;
  Color startColor = Color::white();
  Color endColor = Color::white();

  static void Bind(Reflect::ClassBuilder<ColorOverLifetimeModule>& b);
};

}  // namespace Engine
