#pragma once
// Relays the framework's scene-load events: to the SceneLoadEvent a load
// carries as its user data, or, for a load with a SceneLuaData, by making the
// scene's "[SceneLogic]" object and entering its logic. A loaded scene does not
// become active: the active one stays the one at SceneExtension.ActiveScenePath.
// It also passes the engine's active-scene changes to SceneExtension. Meant for
// an object of the start scene that lives for the whole run.
#include "engine/core/MonoBehaviour.h"

namespace Framework {
class GameEventArgs;
}

namespace Game::Runtime {

class SceneLoadEventRegister : public Engine::MonoBehaviour {
  REFLECT_CLASS(SceneLoadEventRegister, Engine::MonoBehaviour)
 public:
  static void Bind(Reflect::ClassBuilder<SceneLoadEventRegister>& b);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLoadSceneSuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnLoadSceneUpdate(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnLoadSceneFailure(Reflect::Object* sender, Framework::GameEventArgs& e);

  int activeSceneHandler_ = 0;
};

}  // namespace Game::Runtime
