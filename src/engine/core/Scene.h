#pragma once
// A loaded scene: its root objects, which it owns, and its settings. Scenes
// belong to the SceneList; a scene stays valid (not loaded) for handles
// until it is unloaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSettings.h"
#include "reflect/Object.h"
#include "reflect/Ref.h"
#include "reflect/Registry.h"

namespace Engine {

class GameObject;

class Scene : public Reflect::Object {
  REFLECT_CLASS(Scene, Reflect::Object)
 public:
  Scene(std::string name, std::string path);
  ~Scene() override;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }
  // Every root object, hidden ones too.
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // The root objects without HideInHierarchy.
  std::vector<GameObject*> GetRootGameObjects() const;
  SceneSettings& settings() { return *settings_; }
  const SceneSettings& settings() const { return *settings_; }

  static void Bind(Reflect::ClassBuilder<Scene>& b);

 private:
  friend class GameObject;
  friend class SceneList;
  friend class SceneManager;
  friend class Transform;

  // Destroys every root object with its end-of-life callbacks; the scene is
  // no longer loaded.
  void DestroyObjectsForUnload();

  std::string name_;
  std::string path_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
  Reflect::Ref<SceneSettings> settings_;
};

}  // namespace Engine
