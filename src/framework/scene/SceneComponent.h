#pragma once
// Game scenes loaded next to the start scene, by asset path
// ("Assets/Game/Scenes/Demo.unity"). LoadScene returns at once: the scene file
// is read through the resource component, and the scene is built additively in
// the component's update of a later frame, never inside the call. While it
// loads, LoadSceneUpdate reports the share done each frame (0 while the file
// is read, 0.9 once it is); then LoadSceneSuccess, or LoadSceneFailure with
// the reason (a file that is missing or does not read, a scene that does not
// build, a scene already loaded or loading). Every event carries the load's
// user data, through the event component's queued Fire. UnloadScene unloads at
// the end of the frame, after the deferred destroys, so a script that asked
// from inside the scene finishes first. A scene's name is its asset file name
// without the extension.
#include <any>
#include <string>
#include <vector>

#include "engine/frame/FrameStep.h"
#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Handle.h"

namespace Engine {
class Scene;
}

namespace Framework {

class SceneComponent : public GameFrameworkComponent {
  REFLECT_CLASS(SceneComponent, GameFrameworkComponent)

 public:
  SceneComponent();
  ~SceneComponent() override;

  static std::string GetSceneName(const std::string& sceneAssetName);

  bool SceneIsLoaded(const std::string& sceneAssetName) const;
  bool SceneIsLoading(const std::string& sceneAssetName) const;
  bool SceneIsUnloading(const std::string& sceneAssetName) const;
  // In load order.
  std::vector<std::string> GetLoadedSceneAssetNames() const;
  std::vector<std::string> GetLoadingSceneAssetNames() const;
  // The engine scene of a loaded asset, or null.
  Engine::Scene* GetScene(const std::string& sceneAssetName) const;

  // An empty asset name is refused (std::invalid_argument). `priority` is
  // taken for the callers' sake: loads run in the order asked.
  void LoadScene(const std::string& sceneAssetName, int priority, const std::any& userData);
  // A scene not loaded here, still loading or already unloading is refused
  // (std::invalid_argument).
  void UnloadScene(const std::string& sceneAssetName, const std::any& userData);

  static void Bind(Reflect::ClassBuilder<SceneComponent>& b);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Loading {
    std::string assetName;
    std::any userData;
    double requestTime;
    float progress = 0;
    Reflect::Handle<Engine::Object> asset;
    std::string error;
    bool read = false;
  };

  std::size_t FindLoading(const std::string& sceneAssetName) const;
  void Read(const std::string& sceneAssetName, Engine::Object* asset, const std::string& error);
  void Build(Loading& loading);
  void Fail(const Loading& loading, const std::string& errorMessage);
  void UnloadDue();

  std::vector<Loading> loading_;
  std::vector<Loading> refused_;  // reported as failures in the next update
  std::vector<std::string> loaded_;
  std::vector<std::string> unloading_;
  Engine::FrameStep unloadStep_;
};

}  // namespace Framework
