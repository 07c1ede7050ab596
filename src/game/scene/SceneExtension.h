#pragma once
// Scene operations for scripts, on the Scene component: load a scene driven by
// a script, switch the active game scene, unload one safely, restart its
// script. Keeps the path of the game scene that is active. Scenes are named as
// AssetUtility.GetScenePath names them; operations on a scene the Scene
// component has not loaded do nothing.
#include <any>
#include <string>

#include "reflect/ClassBuilder.h"

namespace Engine {
class Scene;
}
namespace Framework {
class SceneComponent;
}

namespace Game::Runtime {

class SceneLuaData;

class SceneExtension {
 public:
  static constexpr const char* kStartScenePath = "Assets/Game/Start.unity";
  // The start scene's path whenever no game scene is active.
  static inline std::string ActiveScenePath = kStartScenePath;

  static void LoadSceneAddLogic(Framework::SceneComponent* scene, const std::string& SceneName, SceneLuaData* data);
  static void SetActiveScene(Framework::SceneComponent* scene, const std::string& SceneName);
  // Quits the scene's logic, then unloads it at the end of the frame.
  static void SafeUnloadScene(Framework::SceneComponent* scene, const std::string& SceneName, const std::any& UserData);
  // Quits the scene's logic and binds a new one to `data`, which enters 100 ms of game time later.
  static void Restart(Framework::SceneComponent* scene, const std::string& SceneName, SceneLuaData* data);
  // The engine's active scene went from `current` to `next`.
  static void activeSceneChanged(Engine::Scene* current, Engine::Scene* next);

  static void Bind(Reflect::ClassBuilder<SceneExtension>& b);
};

}  // namespace Game::Runtime
