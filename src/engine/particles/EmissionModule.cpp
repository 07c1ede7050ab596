/*
 * Registers the emission settings with reflection: a default constructor, the switch, the rate and
 * the bursts.
 */
#include "engine/particles/EmissionModule.h"

namespace Engine {

void EmissionModule::Bind(Reflect::ClassBuilder<EmissionModule>& b) {
  b.Constructor<>();
  b.Field("enabled", &EmissionModule::enabled)
      .Field("rateOverTime", &EmissionModule::rateOverTime)
      .Field("bursts", &EmissionModule::bursts);
}

}  // namespace Engine
