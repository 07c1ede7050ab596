#pragma once
// Tracks whether any renderer of its object is seen by a camera: visible
// until the engine says otherwise, then as the engine's visibility notices say.
#include "engine/core/MonoBehaviour.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class BecameEvent : public Engine::MonoBehaviour {
  REFLECT_CLASS(BecameEvent, Engine::MonoBehaviour)
 public:
  bool IsBecameVisible() const { return _IsBecameVisible; }

  static void Bind(Reflect::ClassBuilder<BecameEvent>& b);

 protected:
  void OnBecameVisible() override { _IsBecameVisible = true; }
  void OnBecameInvisible() override { _IsBecameVisible = false; }

 private:
  bool _IsBecameVisible = true;
};

}  // namespace Game::Runtime
