/*
 * Runs two clocks in turn: `time_delay` until the delay has passed, then `time`, whose share of
 * `duraction` goes to the material.
 */
#include "game/effects/ParticleBornControl.h"

#include "engine/frame/Time.h"
#include "engine/graphics/Shader.h"

namespace Game::Runtime {

ParticleBornControl::ParticleBornControl() : ID(Engine::Shader::PropertyToID(shaderPropertyName)) {}

void ParticleBornControl::OnEnable() {
  time = 0;
  time_delay = 0;
  if (Engine::Material* m = material.Get()) m->SetFloat(ID, 0);
}

void ParticleBornControl::Update() {
  Engine::Material* m = material.Get();
  // The test sees the time before this frame's step, so the frame that crosses `duraction` still
  // writes: from 1.45 of 1.5 s, a 0.1 s frame writes 1.55 / 1.5, about 1.03.
  if (m == nullptr || time > duraction) return;
  const float dt = Engine::Time::deltaTime();
  if (delay > 0) time_delay += dt;
  if (delay > time_delay) return;
  time += dt;
  if (time > 0) m->SetFloat(ID, time / duraction);
}

void ParticleBornControl::Bind(Reflect::ClassBuilder<ParticleBornControl>& b) {
  using Self = ParticleBornControl;
  b.Field("material", &Self::material)
      .Field("duraction", &Self::duraction)
      .Field("delay", &Self::delay)
      .Field("time", &Self::time)
      .Field("time_delay", &Self::time_delay)
      .ReadOnlyField("ID", &Self::ID);
}

}  // namespace Game::Runtime
