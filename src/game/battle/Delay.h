#pragma once
// Hides its object when it starts and shows it again delayTime seconds of
// game time later.
#include "engine/core/MonoBehaviour.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class Delay : public Engine::MonoBehaviour {
  REFLECT_CLASS(Delay, Engine::MonoBehaviour)
 public:
  float delayTime = 1;

  static void Bind(Reflect::ClassBuilder<Delay>& b);

 protected:
  void Start() override;
};

}  // namespace Game::Runtime
