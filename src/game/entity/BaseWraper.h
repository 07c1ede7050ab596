#pragma once
// The base of the script-facing object wrappers; it has no state and does nothing each frame.
#include "engine/core/MonoBehaviour.h"

namespace Game::Runtime {

class BaseWraper : public Engine::MonoBehaviour {
  REFLECT_CLASS(BaseWraper, Engine::MonoBehaviour)
 public:
  static void Bind(Reflect::ClassBuilder<BaseWraper>&) {}
};

}  // namespace Game::Runtime
