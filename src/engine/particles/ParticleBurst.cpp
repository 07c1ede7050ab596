/*
 * Registers a burst's default constructor and its four timing and count fields, so reflection can
 * reach them by name.
 */
#include "engine/particles/ParticleBurst.h"

namespace Engine {

void ParticleBurst::Bind(Reflect::ClassBuilder<ParticleBurst>& b) {
  b.Constructor<>();
  b.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycleCount", &ParticleBurst::cycleCount)
      .Field("repeatInterval", &ParticleBurst::repeatInterval);
}

}  // namespace Engine
