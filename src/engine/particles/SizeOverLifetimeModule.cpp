/*
 * Registers the switch and both size factors with reflection under the names given here.
 */
#include "engine/particles/SizeOverLifetimeModule.h"

namespace Engine {

void SizeOverLifetimeModule::Bind(Reflect::ClassBuilder<SizeOverLifetimeModule>& b) {
  b.Constructor<>();
  b.Field("enabled", &SizeOverLifetimeModule::enabled)
      .Field("startSize", &SizeOverLifetimeModule::startSize)
      .Field("endSize", &SizeOverLifetimeModule::endSize);
}

}  // namespace Engine
