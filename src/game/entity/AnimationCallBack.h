#pragma once
// Tells a script when each clip of its object's animator starts. When created
// it replaces the whole event list of every clip of the animator's controller
// with one event at time 0 calling "OnAnimStart" with the clip's name; clips
// are shared, so authored events go for every object using them.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace Game::Runtime {

class AnimationCallBack : public Engine::MonoBehaviour {
  REFLECT_CLASS(AnimationCallBack, Engine::MonoBehaviour)
 public:
  std::function<void(Engine::GameObject* gameObject, const std::string& anim)> animStartCallback;

  void OnAnimStart(const std::string& anim);
  // Receivers of animation events of these names; they do nothing.
  void AnimeCallBack(const std::string&) {}
  void AniemCallBack(const std::string&) {}

  static void Bind(Reflect::ClassBuilder<AnimationCallBack>& b);

 protected:
  void Awake() override;
};

}  // namespace Game::Runtime
