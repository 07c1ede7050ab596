#pragma once
// A number of particles made at once at a time of each cycle, repeated
// cycleCount times repeatInterval apart.
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class ParticleBurst : public Reflect::RefCounted {
  REFLECT_CLASS(ParticleBurst, Reflect::RefCounted)
 public:
  float time = 0;
  int count = 30;
  int cycleCount = 1;
  float repeatInterval = 0.01f;

  static void Bind(Reflect::ClassBuilder<ParticleBurst>& b);
};

}  // namespace Engine
