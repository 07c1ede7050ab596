#pragma once
// How many particles a system makes: a steady rate per second and bursts.
#include <vector>

#include "engine/particles/ParticleBurst.h"
#include "reflect/Ref.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class EmissionModule : public Reflect::RefCounted {
  REFLECT_CLASS(EmissionModule, Reflect::RefCounted)
 public:
  bool enabled = true;
  float rateOverTime = 10;
  std::vector<Reflect::Ref<ParticleBurst>> bursts;

  static void Bind(Reflect::ClassBuilder<EmissionModule>& b);
};

}  // namespace Engine
