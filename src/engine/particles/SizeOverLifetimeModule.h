#pragma once
// Size over a particle's life: from the start value to the end value, as
// factors of the particle's start size.
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class SizeOverLifetimeModule : public Reflect::RefCounted {
  REFLECT_CLASS(SizeOverLifetimeModule, Reflect::RefCounted)
 public:
  bool enabled = false;
  float startSize = 1;
  float endSize = 1;

  static void Bind(Reflect::ClassBuilder<SizeOverLifetimeModule>& b);
};

}  // namespace Engine
