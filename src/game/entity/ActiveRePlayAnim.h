#pragma once
// Rewinds its object's animation when the object is deactivated: on its first
// frame it notes the first clip playing on the animator's layer 0; when
// disabled it plays that state from the start and poses the animator there, so
// the object starts that animation afresh when it is next activated.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "reflect/Handle.h"

namespace Engine {
class Animator;
}

namespace Game::Runtime {

class ActiveRePlayAnim : public Engine::MonoBehaviour {
  REFLECT_CLASS(ActiveRePlayAnim, Engine::MonoBehaviour)
 public:
  std::string first_animationName;

  static void Bind(Reflect::ClassBuilder<ActiveRePlayAnim>& b);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  Reflect::Handle<Engine::Animator> _animator;
};

}  // namespace Game::Runtime
