#pragma once
// Loads and unloads scenes, read from the JSON scene format (docs/formats.md),
// and answers for the SceneList: the loaded scenes, the active one and the
// scene of objects that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "reflect/Ref.h"

namespace Engine {

class GameObject;
class SceneAsset;

class SceneManager {
 public:
  using ActiveSceneChangedHandler = SceneList::ActiveSceneChangedHandler;

  // Reads the scene file at `path` (a file, or else a name in the built-in
  // resources) and loads it at once. Single mode unloads every other scene
  // first. Throws AssetFormatError for a missing or corrupt file.
  static Scene* LoadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* LoadSceneFromText(std::string_view text, std::string_view path,
                                  LoadSceneMode mode = LoadSceneMode::Single);
  // A scene file read elsewhere (through the framework's resources), loaded at once.
  static Scene* LoadScene(const SceneAsset& asset, std::string_view path, LoadSceneMode mode);
  // The file is read now (a corrupt one throws here); the scene is loaded at
  // the start of a later frame, when the operation becomes done.
  static Reflect::Ref<AsyncOperation> LoadSceneAsync(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  // False (with a logged error) for the only loaded scene or a scene not loaded.
  static bool UnloadScene(Scene* scene);

  // An empty scene, loaded additively.
  static Scene* CreateScene(std::string_view name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  // Throws std::out_of_range for a bad index.
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetSceneByPath(std::string_view path);
  static Scene* dontDestroyOnLoadScene();
  static void MoveGameObjectToScene(GameObject* object, Scene* scene);
  static void MoveToDontDestroyOnLoad(GameObject* root);

  static int AddActiveSceneChangedHandler(ActiveSceneChangedHandler handler);
  static void RemoveActiveSceneChangedHandler(int id);

  // Loads the scenes whose asynchronous operations are due; run by the player
  // at the start of each frame.
  static void CompletePendingLoads();
  // Destroys every scene, the surviving one included (at the end of a run).
  static void UnloadAll();

  static void Bind(Reflect::ClassBuilder<SceneManager>& b);

 private:
  static Scene* Load(const SceneAsset& asset, std::string_view path, LoadSceneMode mode);
};

}  // namespace Engine
