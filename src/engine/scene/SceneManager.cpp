/*
 * Loads scenes from checked assets, at once or in a later frame, and unloads them again. The
 * loading calls all end in Load, which swaps the scene list, builds the objects under an
 * AwakeBatch and then announces a change of active scene. Asynchronous requests read their file at
 * once and wait in a shared list until CompletePendingLoads runs in a later frame. The loaded
 * scenes themselves live in SceneList, to which the query and move calls pass straight through.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/scene/AssetFormatError.h"
#include "engine/core/AwakeBatch.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/TemplateReader.h"
#include "engine/frame/Time.h"
#include "engine/core/SceneList.h"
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

std::vector<PendingLoad>& pending() {
  // Allocated once and not destroyed at exit, so no operation or asset is released during static
  // teardown.
  static auto* loads = new std::vector<PendingLoad>();
  return *loads;
}

std::unique_ptr<SceneAsset> readScene(std::string_view path) {
  std::string file(path);
  std::error_code ec;
  // The error_code overload makes a failed lookup count as "not a file" instead of throwing, so
  // the built-in resources are tried next.
  if (std::filesystem::is_regular_file(file, ec)) return SceneAsset::Load(file);
  std::string text;
  if (!Resources::ReadText(file, text)) throw AssetFormatError(file + ": no such scene file");
  return SceneAsset::Parse(text, file);
}

}  // namespace

Scene* SceneManager::Load(const SceneAsset& asset, std::string_view path, LoadSceneMode mode) {
  Scene* previous = SceneList::activeOrNull();
  // Declared outside the branch so the old scenes outlive it: `previous` may point to one of them
  // and is still handed to NotifyActiveChanged at the end.
  std::vector<std::unique_ptr<Scene>> unloaded;
  if (mode == LoadSceneMode::Single) {
    unloaded = SceneList::TakeAll();
    for (auto& old : unloaded) {
      // The roots to keep are collected first because moving one changes the roots_ list being
      // walked. They must leave before the scene's objects are destroyed.
      std::vector<GameObject*> kept;
      for (const auto& root : old->roots_)
        if (HasAny(root->hideFlags(), HideFlags::DontSave)) kept.push_back(root.get());
      for (GameObject* root : kept) SceneList::MoveRoot(root, SceneList::survivors());
      old->DestroyObjectsForUnload();
    }
  }
  Scene* scene = SceneList::Add(std::make_unique<Scene>(asset.name(), std::string(path)));
  TemplateReader reader(asset.sourceName());
  reader.AssignFields(SceneSettings::StaticType(), &scene->settings(), asset.settings(), "settings");
  bool becomesActive = mode == LoadSceneMode::Single || SceneList::activeOrNull() == nullptr;
  // Made active without a notice, so that objects are built with the new scene active; handlers
  // are told only after the build has succeeded.
  if (becomesActive) SceneList::SetActive(scene, false);
  {
    AwakeBatch batch;
    try {
      for (const TemplateNode& node : asset.objects()) reader.Build(node, nullptr, scene);
    } catch (...) {
      // A scene that failed half-way is not left loaded; its objects go
      // before the batch would awaken them.
      SceneList::Take(scene);
      throw;
    }
  }
  if (becomesActive) SceneList::NotifyActiveChanged(previous, scene);
  return scene;
}

Scene* SceneManager::LoadScene(std::string_view path, LoadSceneMode mode) {
  return Load(*readScene(path), path, mode);
}

Scene* SceneManager::LoadScene(const SceneAsset& asset, std::string_view path, LoadSceneMode mode) {
  return Load(asset, path, mode);
}

Scene* SceneManager::LoadSceneFromText(std::string_view text, std::string_view path, LoadSceneMode mode) {
  return Load(*SceneAsset::Parse(text, std::string(path)), path, mode);
}

Reflect::Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view path, LoadSceneMode mode) {
  auto operation = Reflect::MakeRef<AsyncOperation>();
  // The file is read before this call returns, yet progress stays at 0.9 until Complete, when
  // progress() reports 1.
  operation->SetProgress(0.9f);
  pending().push_back({operation, readScene(path), std::string(path), mode, Time::frameCount()});
  return operation;
}

void SceneManager::CompletePendingLoads() {
  // Due loads are moved to a list of their own, because loading runs other code that may call
  // LoadSceneAsync and grow pending().
  std::vector<PendingLoad> due;
  std::erase_if(pending(), [&](PendingLoad& p) {
    // A load requested in frame 10 stays pending for all of frame 10 and is due from frame 11.
    if (p.frame >= Time::frameCount()) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (auto& p : due) {
    Guard([&] { Load(*p.asset, p.path, p.mode); });
    // Completed after the load, so callbacks and waiting routines go on once it has been carried
    // out.
    p.operation->Complete();
  }
}

bool SceneManager::UnloadScene(Scene* scene) {
  if (!SceneList::Contains(scene)) {
    Debug::LogError("UnloadScene: the scene is not loaded");
    return false;
  }
  if (SceneList::count() == 1) {
    Debug::LogError("Unloading the last loaded scene " + scene->name() + " is not supported");
    return false;
  }
  // Noted before Take, which removes the scene from the list and so would make this comparison
  // useless.
  bool wasActive = SceneList::activeOrNull() == scene;
  std::unique_ptr<Scene> owned = SceneList::Take(scene);
  owned->DestroyObjectsForUnload();
  // `owned` still holds the old scene here, so handlers receive a valid pointer to it.
  if (wasActive) SceneList::NotifyActiveChanged(scene, SceneList::activeOrNull());
  return true;
}

Scene* SceneManager::CreateScene(std::string_view name) {
  // Names must be unique only for scenes made here; Load does not check for a loaded scene of the
  // same name.
  if (GetSceneByName(name) != nullptr)
    throw std::invalid_argument("a scene named '" + std::string(name) + "' is loaded already");
  Scene* scene = SceneList::Add(std::make_unique<Scene>(std::string(name), ""));
  if (SceneList::activeOrNull() == nullptr) SceneList::SetActive(scene);
  return scene;
}

Scene* SceneManager::GetActiveScene() { return SceneList::Active(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!SceneList::Contains(scene)) {
    Debug::LogError("SetActiveScene: the scene is not loaded");
    return false;
  }
  SceneList::SetActive(scene);
  return true;
}

int SceneManager::sceneCount() { return SceneList::count(); }

Scene* SceneManager::GetSceneAt(int index) {
  // The range is checked before SceneList::At is reached: with two scenes, 0 and 1 pass while -1
  // and 2 throw.
  if (index < 0 || index >= sceneCount()) throw std::out_of_range("scene index " + std::to_string(index) + " out of range");
  return SceneList::At(index);
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return SceneList::ByName(name); }

Scene* SceneManager::GetSceneByPath(std::string_view path) { return SceneList::ByPath(path); }

Scene* SceneManager::dontDestroyOnLoadScene() { return SceneList::survivors(); }

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) { SceneList::MoveRoot(object, scene); }

void SceneManager::MoveToDontDestroyOnLoad(GameObject* root) { SceneList::MoveRoot(root, SceneList::survivors()); }

int SceneManager::AddActiveSceneChangedHandler(ActiveSceneChangedHandler handler) {
  return SceneList::AddActiveSceneChangedHandler(std::move(handler));
}

void SceneManager::RemoveActiveSceneChangedHandler(int id) { SceneList::RemoveActiveSceneChangedHandler(id); }

void SceneManager::UnloadAll() {
  // Waiting loads are dropped without Complete, so their callbacks are not run and no scene
  // appears after the teardown.
  pending().clear();
  // The active scene is cleared without a notice before the scenes go. The survivors' scene is
  // destroyed last.
  SceneList::SetActive(nullptr, false);
  for (auto& scene : SceneList::TakeAll()) scene->DestroyObjectsForUnload();
  SceneList::DestroySurvivors();
}

void SceneManager::Bind(Reflect::ClassBuilder<SceneManager>& b) {
  // LoadScene is bound through a lambda, which picks one of the overloads and returns nothing to
  // scripts.
  b.StaticMethod("GetActiveScene", &SceneManager::GetActiveScene)
      .StaticMethod("SetActiveScene", &SceneManager::SetActiveScene, {"scene"})
      .StaticMethod("GetSceneAt", &SceneManager::GetSceneAt, {"index"})
      .StaticMethod("GetSceneByName", &SceneManager::GetSceneByName, {"name"})
      .StaticProperty("sceneCount", &SceneManager::sceneCount)
      .StaticMethod(
          "LoadScene", +[](std::string_view path, LoadSceneMode mode) { SceneManager::LoadScene(path, mode); },
          {"path", {"mode", LoadSceneMode::Single}})
      .StaticMethod(
          "LoadSceneAsync",
          +[](std::string_view path, LoadSceneMode mode) { return SceneManager::LoadSceneAsync(path, mode); },
          {"path", "mode"})
      .StaticMethod("UnloadScene", &SceneManager::UnloadScene, {"scene"})
      .StaticMethod("MoveGameObjectToScene", &SceneManager::MoveGameObjectToScene, {"object", "scene"});
}

}  // namespace Engine
