/*
 * Holds the loaded scenes, the active one, the handlers told when it changes and a separate scene
 * for survivors, all in one store made on first use. Scenes come in through Add and leave through
 * Take or TakeAll, which pass ownership to the caller; the raw pointers returned elsewhere are
 * borrowed. The survivors scene is not in the list, so count and the lookups by name, path or
 * index pass it over.
 */
#include "engine/core/SceneList.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

struct Store {
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> survivors;
  Scene* active = nullptr;
  std::map<int, SceneList::ActiveSceneChangedHandler> handlers;
  int nextId = 1;
};

Store& store() {
  // Never deleted, so it stays usable while other static objects are torn down at exit.
  static auto* s = new Store();
  return *s;
}

}  // namespace

Scene* SceneList::Add(std::unique_ptr<Scene> scene) {
  store().scenes.push_back(std::move(scene));
  return store().scenes.back().get();
}

std::unique_ptr<Scene> SceneList::Take(Scene* scene) {
  Store& s = store();
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const auto& x) { return x.get() == scene; });
  if (it == s.scenes.end()) return nullptr;
  std::unique_ptr<Scene> owned = std::move(*it);
  s.scenes.erase(it);
  if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
  return owned;
}

std::vector<std::unique_ptr<Scene>> SceneList::TakeAll() {
  Store& s = store();
  std::vector<std::unique_ptr<Scene>> all = std::move(s.scenes);
  // A moved-from vector is only promised to be valid, so clearing it makes sure the list is empty.
  s.scenes.clear();
  return all;
}

int SceneList::count() { return static_cast<int>(store().scenes.size()); }

Scene* SceneList::At(int index) { return store().scenes[index].get(); }

Scene* SceneList::ByName(std::string_view name) {
  for (auto& s : store().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneList::ByPath(std::string_view path) {
  for (auto& s : store().scenes)
    if (s->path() == path) return s.get();
  return nullptr;
}

bool SceneList::Contains(const Scene* scene) {
  auto& scenes = store().scenes;
  return std::any_of(scenes.begin(), scenes.end(), [scene](const auto& x) { return x.get() == scene; });
}

Scene* SceneList::Active() {
  // SetActive notifies here with null as the previous scene, so merely asking for the active scene
  // can run handlers.
  if (store().active == nullptr) SetActive(Add(std::make_unique<Scene>("Untitled", "")));
  return store().active;
}

Scene* SceneList::activeOrNull() { return store().active; }

void SceneList::SetActive(Scene* scene, bool notify) {
  Scene* previous = store().active;
  if (previous == scene) return;
  store().active = scene;
  if (notify) NotifyActiveChanged(previous, scene);
}

void SceneList::NotifyActiveChanged(Scene* previous, Scene* next) {
  // Walks a copy, because a handler may add or remove handlers. One removed during the round is
  // still called in it.
  auto handlers = store().handlers;
  for (auto& entry : handlers) Guard([&] { entry.second(previous, next); });
}

int SceneList::AddActiveSceneChangedHandler(ActiveSceneChangedHandler handler) {
  int id = store().nextId++;
  store().handlers.emplace(id, std::move(handler));
  return id;
}

void SceneList::RemoveActiveSceneChangedHandler(int id) { store().handlers.erase(id); }

Scene* SceneList::survivors() {
  auto& scene = store().survivors;
  if (!scene) scene = std::make_unique<Scene>("DontDestroyOnLoad", "");
  return scene.get();
}

void SceneList::MoveRoot(GameObject* root, Scene* scene) {
  if (root == nullptr || scene == nullptr || root->scene() == scene) return;
  if (root->transform()->parent() != nullptr) {
    Debug::LogError("MoveGameObjectToScene: '" + root->name() + "' is not a root object");
    return;
  }
  // Detach finds the sibling list through the object's current scene, so it must come before
  // MoveToScene changes that. The raw root pointer stays good, as only the owning pointer moves.
  std::unique_ptr<GameObject> owned = root->transform()->Detach();
  scene->roots_.push_back(std::move(owned));
  root->transform()->MoveToScene(scene);
}

void SceneList::DestroySurvivors() {
  auto& scene = store().survivors;
  // The scene stays in the store while its objects go, so a callback asking for survivors() gets
  // this one and does not make another.
  if (scene) scene->DestroyObjectsForUnload();
  scene.reset();
}

}  // namespace Engine
