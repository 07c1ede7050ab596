/*
 * Holds plain settings that ParticleSystem reads afresh as it runs, so most changes act at once.
 */
#pragma once
// A particle system's main settings, in seconds, world units and colours.
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystemStopAction.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class MainModule : public Reflect::RefCounted {
  REFLECT_CLASS(MainModule, Reflect::RefCounted)
 public:
  // The cycle length when looping, else when emission ends; counted after startDelay.
  float duration = 5;
  bool loop = true;
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  // Multiplies a downward pull of 9.81.
  float gravityModifier = 0;
  float simulationSpeed = 1;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  static void Bind(Reflect::ClassBuilder<MainModule>& b);
};

}  // namespace Engine
