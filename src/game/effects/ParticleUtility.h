#pragma once
// How long a particle effect plays, for effects that are shown and then hidden
// by time.
#include "engine/core/Transform.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class ParticleUtility {
 public:
  // The longest start delay plus play time among the emitting particle
  // systems under `from`, inactive ones included; a system that emits no
  // particles over time plays for its particles' lifetime, another for the
  // longer of its duration and that lifetime. 0 without any.
  static float ParticleSystemLength(Engine::Transform* from);

  static void Bind(Reflect::ClassBuilder<ParticleUtility>& b);
};

}  // namespace Game::Runtime
