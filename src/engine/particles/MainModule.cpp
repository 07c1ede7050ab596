/*
 * Registers the main particle settings with reflection, each under the name of its member,
 * together with a default constructor.
 */
#include "engine/particles/MainModule.h"

namespace Engine {

void MainModule::Bind(Reflect::ClassBuilder<MainModule>& b) {
  b.Constructor<>();
  // Several neighbours share a type, so a name paired with the wrong member, such as startSpeed
  // with startSize, would still compile.
  b.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("startDelay", &MainModule::startDelay)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startSpeed", &MainModule::startSpeed)
      .Field("startSize", &MainModule::startSize)
      .Field("startColor", &MainModule::startColor)
      .Field("gravityModifier", &MainModule::gravityModifier)
      .Field("simulationSpeed", &MainModule::simulationSpeed)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("useUnscaledTime", &MainModule::useUnscaledTime)
      .Field("maxParticles", &MainModule::maxParticles)
      .Field("stopAction", &MainModule::stopAction);
}

}  // namespace Engine
