#pragma once
// The loaded scenes in load order, the active one (where new objects go) and
// the scene of objects that survive scene loads. SceneManager loads scenes into
// this list; objects and transforms find their scene here.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class SceneList {
 public:
  using ActiveSceneChangedHandler = std::function<void(Scene* previous, Scene* next)>;

  // Appends a loaded scene; the list owns it.
  static Scene* Add(std::unique_ptr<Scene> scene);
  // The scene, no longer listed; null when it is not loaded. The active scene
  // falls to the first one left, without notice.
  static std::unique_ptr<Scene> Take(Scene* scene);
  // Every loaded scene, in load order. The active scene stays as it was until
  // the caller sets it: objects made while the taken scenes unload go there.
  static std::vector<std::unique_ptr<Scene>> TakeAll();

  static int count();
  static Scene* At(int index);  // unchecked
  static Scene* ByName(std::string_view name);
  static Scene* ByPath(std::string_view path);
  static bool Contains(const Scene* scene);

  // An empty scene "Untitled" is made when none is loaded.
  static Scene* Active();
  static Scene* activeOrNull();
  // Notifies the handlers when the active scene changes; `notify` false
  // leaves that to the caller (a scene made active before its objects exist).
  static void SetActive(Scene* scene, bool notify = true);
  static void NotifyActiveChanged(Scene* previous, Scene* next);
  static int AddActiveSceneChangedHandler(ActiveSceneChangedHandler handler);
  static void RemoveActiveSceneChangedHandler(int id);

  static Scene* survivors();
  // Moves a root object, with its descendants, into `scene`.
  static void MoveRoot(GameObject* root, Scene* scene);
  // Destroys the surviving scene with its objects (at the end of a run).
  static void DestroySurvivors();
};

}  // namespace Engine
