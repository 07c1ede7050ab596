/*
 * Registers the particle settings classes with reflection in one place: each Bind adds a default
 * constructor and then the public fields, under the names of their members. The functions share no
 * state and do not call each other.
 */
#include "engine/particles/EmissionModule.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"

namespace Engine {

void MainModule::Bind(Reflect::ClassBuilder<MainModule>& b) {
  b.Constructor<>();
  // Names and members are paired by hand; many are floats, so the compiler does not notice a
  // swapped pair.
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

void ParticleBurst::Bind(Reflect::ClassBuilder<ParticleBurst>& b) {
  b.Constructor<>();
  // EmitOver takes a cycleCount below 1 as 1 and a repeatInterval below 0.0001 as 0.0001; the
  // fields keep the raw values.
  b.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycleCount", &ParticleBurst::cycleCount)
      .Field("repeatInterval", &ParticleBurst::repeatInterval);
}

void EmissionModule::Bind(Reflect::ClassBuilder<EmissionModule>& b) {
  b.Constructor<>();
  // The list may hold null references, which EmitOver skips.
  b.Field("enabled", &EmissionModule::enabled)
      .Field("rateOverTime", &EmissionModule::rateOverTime)
      .Field("bursts", &EmissionModule::bursts);
}

void ShapeModule::Bind(Reflect::ClassBuilder<ShapeModule>& b) {
  b.Constructor<>();
  // Box reads scale, Sphere reads radius, and the remaining shape reads angle and radius.
  b.Field("enabled", &ShapeModule::enabled)
      .Field("shapeType", &ShapeModule::shapeType)
      .Field("angle", &ShapeModule::angle)
      .Field("radius", &ShapeModule::radius)
      .Field("scale", &ShapeModule::scale);
}

void ColorOverLifetimeModule::Bind(Reflect::ClassBuilder<ColorOverLifetimeModule>& b) {
  b.Constructor<>();
  // The simulation step does not read these: particles store their start colour unchanged.
  b.Field("enabled", &ColorOverLifetimeModule::enabled)
      .Field("startColor", &ColorOverLifetimeModule::startColor)
      .Field("endColor", &ColorOverLifetimeModule::endColor);
}

void SizeOverLifetimeModule::Bind(Reflect::ClassBuilder<SizeOverLifetimeModule>& b) {
  b.Constructor<>();
  // Likewise, the stored particle size stays the start size.
  b.Field("enabled", &SizeOverLifetimeModule::enabled)
      .Field("startSize", &SizeOverLifetimeModule::startSize)
      .Field("endSize", &SizeOverLifetimeModule::endSize);
}

}  // namespace Engine
