/*
 * Finds when the last particle system under a transform is done, taking all of them to start
 * together.
 */
#include "game/effects/ParticleUtility.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystem.h"

namespace Game::Runtime {

float ParticleUtility::ParticleSystemLength(Engine::Transform* from) {
  if (from == nullptr) throw std::invalid_argument("ParticleSystemLength: no transform");
  float length = 0;
  for (Engine::ParticleSystem* ps : from->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    const Engine::EmissionModule* emission = ps->emission();
    const Engine::MainModule* main = ps->main();
    if (emission == nullptr || main == nullptr || !emission->enabled) continue;
    // With a delay of 0.5, a duration of 2 and a lifetime of 1, a system with a rate of 0 counts
    // 0.5 + 1 = 1.5 s and one with a positive rate 0.5 + 2 = 2.5 s.
    const float play =
        emission->rateOverTime <= 0 ? main->startLifetime : std::max(main->duration, main->startLifetime);
    length = std::max(length, main->startDelay + play);
  }
  return length;
}

void ParticleUtility::Bind(Reflect::ClassBuilder<ParticleUtility>& b) {
  b.StaticMethod("ParticleSystemLength", &ParticleUtility::ParticleSystemLength, {"from"});
}

}  // namespace Game::Runtime
