#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/scene/AssetFormatError.h"
#include "engine/core/AwakeBatch.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/TemplateReader.h"
#include "engine/frame/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

struct PendingLoad {
  Reflect::Ref<AsyncOperation> operation;
  std::unique_ptr<SceneAsset> asset;
  std::string path;
  LoadSceneMode mode;
  long frame;
};

struct Store {
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  std::unique_ptr<Scene> dontDestroyOnLoad;
  Scene* active = nullptr;
  std::map<int, SceneManager::ActiveSceneChangedHandler> handlers;
  int nextId = 1;
  std::vector<PendingLoad> pending;
};

Store& store() {
  static auto* s = new Store();
  return *s;
}

void notifyActiveChanged(Scene* previous, Scene* next) {
  auto handlers = store().handlers;
  for (auto& entry : handlers) Guard([&] { entry.second(previous, next); });
}

std::unique_ptr<SceneAsset> readScene(std::string_view path) {
  std::string file(path);
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) return SceneAsset::Load(file);
  std::string text;
  if (!Resources::ReadText(file, text)) throw AssetFormatError(file + ": no such scene file");
  return SceneAsset::Parse(text, file);
}

}  // namespace

Scene* SceneManager::Load(const SceneAsset& asset, std::string_view path, LoadSceneMode mode) {
  Store& s = store();
  std::vector<std::unique_ptr<Scene>> unloaded;
  if (mode == LoadSceneMode::Single) {
    unloaded = std::move(s.scenes);
    s.scenes.clear();
    for (auto& old : unloaded) old->DestroyObjectsForUnload();
  }
  auto owned = std::make_unique<Scene>(asset.name(), std::string(path));
  Scene* scene = owned.get();
  s.scenes.push_back(std::move(owned));
  TemplateReader reader(asset.sourceName());
  reader.AssignFields(SceneSettings::StaticType(), &scene->settings(), asset.settings(), "settings");
  Scene* previous = s.active;
  bool becomesActive = mode == LoadSceneMode::Single || s.active == nullptr;
  if (becomesActive) s.active = scene;
  {
    AwakeBatch batch;
    try {
      for (const TemplateNode& node : asset.objects()) reader.Build(node, nullptr, scene);
    } catch (...) {
      // A scene that failed half-way is not left loaded; its objects go
      // before the batch would awaken them.
      std::erase_if(s.scenes, [scene](const auto& x) { return x.get() == scene; });
      if (becomesActive) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
      throw;
    }
  }
  if (becomesActive) notifyActiveChanged(previous, scene);
  return scene;
}

Scene* SceneManager::LoadScene(std::string_view path, LoadSceneMode mode) {
  return Load(*readScene(path), path, mode);
}

Scene* SceneManager::LoadSceneFromText(std::string_view text, std::string_view path, LoadSceneMode mode) {
  return Load(*SceneAsset::Parse(text, std::string(path)), path, mode);
}

Reflect::Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view path, LoadSceneMode mode) {
  auto operation = Reflect::MakeRef<AsyncOperation>();
  operation->SetProgress(0.9f);
  store().pending.push_back({operation, readScene(path), std::string(path), mode, Time::frameCount()});
  return operation;
}

void SceneManager::CompletePendingLoads() {
  Store& s = store();
  std::vector<PendingLoad> due;
  std::erase_if(s.pending, [&](PendingLoad& p) {
    if (p.frame >= Time::frameCount()) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (auto& p : due) {
    Guard([&] { Load(*p.asset, p.path, p.mode); });
    p.operation->Complete();
  }
}

bool SceneManager::UnloadScene(Scene* scene) {
  Store& s = store();
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const auto& x) { return x.get() == scene; });
  if (it == s.scenes.end()) {
    Debug::LogError("UnloadScene: the scene is not loaded");
    return false;
  }
  if (s.scenes.size() == 1) {
    Debug::LogError("Unloading the last loaded scene " + scene->name() + " is not supported");
    return false;
  }
  std::unique_ptr<Scene> owned = std::move(*it);
  s.scenes.erase(it);
  owned->DestroyObjectsForUnload();
  if (s.active == scene) {
    s.active = s.scenes.front().get();
    notifyActiveChanged(scene, s.active);
  }
  return true;
}

Scene* SceneManager::CreateScene(std::string_view name) {
  if (GetSceneByName(name) != nullptr)
    throw std::invalid_argument("a scene named '" + std::string(name) + "' is loaded already");
  Store& s = store();
  s.scenes.push_back(std::make_unique<Scene>(std::string(name), ""));
  Scene* scene = s.scenes.back().get();
  if (s.active == nullptr) SetActiveScene(scene);
  return scene;
}

Scene* SceneManager::GetActiveScene() {
  if (store().active == nullptr) CreateScene("Untitled");
  return store().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  Store& s = store();
  bool loaded = std::any_of(s.scenes.begin(), s.scenes.end(), [scene](const auto& x) { return x.get() == scene; });
  if (!loaded) {
    Debug::LogError("SetActiveScene: the scene is not loaded");
    return false;
  }
  if (s.active == scene) return true;
  Scene* previous = s.active;
  s.active = scene;
  notifyActiveChanged(previous, scene);
  return true;
}

int SceneManager::sceneCount() { return static_cast<int>(store().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  if (index < 0 || index >= sceneCount()) throw std::out_of_range("scene index " + std::to_string(index) + " out of range");
  return store().scenes[index].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : store().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) {
  for (auto& s : store().scenes)
    if (s->path() == path) return s.get();
  return nullptr;
}

Scene* SceneManager::dontDestroyOnLoadScene() {
  auto& scene = store().dontDestroyOnLoad;
  if (!scene) scene = std::make_unique<Scene>("DontDestroyOnLoad", "");
  return scene.get();
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
  if (object == nullptr || scene == nullptr || object->scene() == scene) return;
  if (object->transform()->parent() != nullptr) {
    Debug::LogError("MoveGameObjectToScene: '" + object->name() + "' is not a root object");
    return;
  }
  std::unique_ptr<GameObject> owned = object->transform()->Detach();
  scene->roots_.push_back(std::move(owned));
  object->transform()->MoveToScene(scene);
}

void SceneManager::MoveToDontDestroyOnLoad(GameObject* root) { MoveGameObjectToScene(root, dontDestroyOnLoadScene()); }

int SceneManager::AddActiveSceneChangedHandler(ActiveSceneChangedHandler handler) {
  int id = store().nextId++;
  store().handlers.emplace(id, std::move(handler));
  return id;
}

void SceneManager::RemoveActiveSceneChangedHandler(int id) { store().handlers.erase(id); }

void SceneManager::UnloadAll() {
  Store& s = store();
  s.pending.clear();
  s.active = nullptr;
  auto scenes = std::move(s.scenes);
  s.scenes.clear();
  for (auto& scene : scenes) scene->DestroyObjectsForUnload();
  if (s.dontDestroyOnLoad) s.dontDestroyOnLoad->DestroyObjectsForUnload();
  s.dontDestroyOnLoad.reset();
}

void SceneManager::Bind(Reflect::ClassBuilder<SceneManager>& b) {
  b.StaticMethod("GetActiveScene", &SceneManager::GetActiveScene)
      .StaticMethod("SetActiveScene", &SceneManager::SetActiveScene)
      .StaticMethod("GetSceneAt", &SceneManager::GetSceneAt)
      .StaticMethod("GetSceneByName", &SceneManager::GetSceneByName)
      .StaticProperty("sceneCount", &SceneManager::sceneCount)
      .StaticMethod("LoadScene", +[](std::string_view path) { SceneManager::LoadScene(path); })
      .StaticMethod("LoadScene", +[](std::string_view path, LoadSceneMode mode) { SceneManager::LoadScene(path, mode); })
      .StaticMethod("LoadSceneAsync", +[](std::string_view path, LoadSceneMode mode) {
        return SceneManager::LoadSceneAsync(path, mode);
      })
      .StaticMethod("UnloadScene", &SceneManager::UnloadScene)
      .StaticMethod("MoveGameObjectToScene", &SceneManager::MoveGameObjectToScene);
}

}  // namespace Engine
