#pragma once
// Drives a material's dissolve value "_BurnAmount" from 0 to 1 over
// `duraction` seconds, after `delay` seconds, each time it is enabled.
#include "engine/core/MonoBehaviour.h"
#include "engine/graphics/Material.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class ParticleBornControl : public Engine::MonoBehaviour {
  REFLECT_CLASS(ParticleBornControl, Engine::MonoBehaviour)
 public:
  ParticleBornControl();

  static constexpr const char* shaderPropertyName = "_BurnAmount";

  Reflect::Handle<Engine::Material> material;
  float duraction = 1.5f;
  float delay = 0;
  float time = 0;
  float time_delay = 0;
  int ID = 0;

  static void Bind(Reflect::ClassBuilder<ParticleBornControl>& b);

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace Game::Runtime
