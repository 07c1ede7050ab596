/*
 * Moves scene requests through queues keyed by asset name. LoadScene puts an entry in loading_ and
 * asks for the file, Read records the result, and a later Update takes the entry out and has Build
 * create the scene, which puts the name in loaded_. Requests for a scene already in hand go to
 * refused_ and end as failures in Update. UnloadScene only notes the name in unloading_, and
 * UnloadDue does the work in the Destroy phase of the frame.
 */
#include "framework/scene/SceneComponent.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/frame/FramePhase.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/GameEntry.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"

namespace Framework {
namespace {

// The share of a load done once its file has been read; building is the rest.
constexpr float kReadProgress = 0.9f;

// Without an event component the event is dropped, and loading goes on as usual.
template <class T>
void FireEvent(Reflect::Object* sender, Reflect::Ref<T> e) {
  if (EventComponent* events = GameEntry::GetComponent<EventComponent>()) events->Fire(sender, std::move(e));
}

void RequireName(const std::string& sceneAssetName) {
  if (sceneAssetName.empty()) throw std::invalid_argument("Scene asset name is invalid.");
}

}  // namespace

SceneComponent::SceneComponent() = default;
SceneComponent::~SceneComponent() = default;

// Gives "Demo" for "Assets/Game/Scenes/Demo.unity". Only the last extension goes, so
// "Demo.v2.unity" gives "Demo.v2".
std::string SceneComponent::GetSceneName(const std::string& sceneAssetName) {
  return std::filesystem::path(sceneAssetName).stem().string();
}

void SceneComponent::Awake() {
  GameFrameworkComponent::Awake();
  // The callback captures this, so the step must not outlive the component; OnDestroy resets it
  // for that reason.
  unloadStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Destroy, Engine::FrameStepOrder::SceneUnloads,
                                            "scene unloads", [this] { UnloadDue(); });
}

void SceneComponent::OnDestroy() {
  unloadStep_.Reset();
  GameFrameworkComponent::OnDestroy();
}

// Stays true for a scene waiting in unloading_, until UnloadDue runs.
bool SceneComponent::SceneIsLoaded(const std::string& sceneAssetName) const { return GetScene(sceneAssetName) != nullptr; }

// Covers a file that has been read but not yet taken up by Update.
bool SceneComponent::SceneIsLoading(const std::string& sceneAssetName) const {
  return FindLoading(sceneAssetName) < loading_.size();
}

bool SceneComponent::SceneIsUnloading(const std::string& sceneAssetName) const {
  return std::find(unloading_.begin(), unloading_.end(), sceneAssetName) != unloading_.end();
}

// loaded_ can still hold the name of a scene the engine unloaded by itself, so each name is
// checked again.
std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  for (const std::string& name : loaded_)
    if (SceneIsLoaded(name)) names.push_back(name);
  return names;
}

std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Loading& loading : loading_) names.push_back(loading.assetName);
  return names;
}

// Both tests are needed: a scene that something else opened under the same path is not reported as
// loaded here.
Engine::Scene* SceneComponent::GetScene(const std::string& sceneAssetName) const {
  // A scene unloaded past the component (by the engine directly) no longer counts.
  if (std::find(loaded_.begin(), loaded_.end(), sceneAssetName) == loaded_.end()) return nullptr;
  return Engine::SceneManager::GetSceneByPath(sceneAssetName);
}

// Gives loading_.size() when there is no such load. Names are unique in loading_ because LoadScene
// refuses a second request.
std::size_t SceneComponent::FindLoading(const std::string& sceneAssetName) const {
  for (std::size_t i = 0; i < loading_.size(); ++i)
    if (loading_[i].assetName == sceneAssetName) return i;
  return loading_.size();
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, int, const std::any& userData) {
  RequireName(sceneAssetName);
  // The clock starts at the request, so the reported duration includes the wait for the file and
  // for the next update.
  Loading loading{sceneAssetName, userData, Engine::Time::unscaledTimeAsDouble()};
  if (SceneIsLoaded(sceneAssetName) || SceneIsLoading(sceneAssetName) || SceneIsUnloading(sceneAssetName)) {
    // Reported like any failed load, in a later frame, and the load under way goes on.
    loading.read = true;
    // Unloading is tested before the plain "loaded" case because a scene due for unloading still
    // counts as loaded.
    loading.error = "Scene asset '" + sceneAssetName + "' is already " +
                    (SceneIsLoading(sceneAssetName) ? "being loaded." :
                     SceneIsUnloading(sceneAssetName) ? "being unloaded." : "loaded.");
    // Kept apart from loading_, where a second entry of the same name would confuse FindLoading.
    refused_.push_back(std::move(loading));
    return;
  }
  auto* resources = GameEntry::GetComponent<ResourceComponent>();
  if (resources == nullptr)
    throw std::logic_error("Scene '" + sceneAssetName + "' cannot load: there is no resource component.");
  // Queued before the request, so that Read finds the entry even if a callback comes before
  // LoadAsset returns.
  loading_.push_back(std::move(loading));
  // Handles, not raw pointers: the callbacks may come after either component has been destroyed.
  Reflect::Handle<SceneComponent> self(this);
  Reflect::Handle<ResourceComponent> loader(resources);
  resources->LoadAsset(
      sceneAssetName,
      [self, loader](const std::string& name, Engine::Object* asset, const std::any&) {
        // If this component is gone, nobody will build the scene, so the file is given back to the
        // resource component.
        if (SceneComponent* scenes = self.Get())
          scenes->Read(name, asset, {});
        else if (ResourceComponent* r = loader.Get())
          r->UnloadAsset(asset);
      },
      [self](const std::string& name, const std::string& errorMessage, const std::any&) {
        if (SceneComponent* scenes = self.Get()) scenes->Read(name, nullptr, errorMessage);
      });
}

// Only records the result; the scene is built by Update. A null asset means the read failed and
// error says why.
void SceneComponent::Read(const std::string& sceneAssetName, Engine::Object* asset, const std::string& error) {
  const std::size_t at = FindLoading(sceneAssetName);
  if (at == loading_.size()) return;
  Loading& loading = loading_[at];
  loading.read = true;
  loading.asset = asset;
  loading.error = error;
  // A failed read sends no progress event; Build finds the null asset and reports the failure.
  if (asset == nullptr) return;
  loading.progress = kReadProgress;
  auto e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
  e->Fill(loading.assetName, loading.progress, loading.userData);
  FireEvent(this, std::move(e));
}

void SceneComponent::Update() {
  // The queue is emptied before the loop, so a refusal added meanwhile waits for the next update.
  for (Loading& refused : std::exchange(refused_, {})) Fail(refused, refused.error);
  // Building a scene awakes its objects, which may ask for more loads: those wait.
  std::vector<Loading> due;
  std::erase_if(loading_, [&](Loading& loading) {
    if (!loading.read) return false;
    due.push_back(std::move(loading));
    return true;
  });
  // Only unread loads are left here, so these events carry 0. Read has already sent the 0.9 for
  // the others.
  for (const Loading& loading : loading_) {
    auto e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
    e->Fill(loading.assetName, loading.progress, loading.userData);
    FireEvent(this, std::move(e));
  }
  for (Loading& loading : due) Build(loading);
}

// Expects an entry already taken out of loading_, and ends in exactly one success or failure event
// unless something throws past it.
void SceneComponent::Build(Loading& loading) {
  auto* resources = GameEntry::GetComponent<ResourceComponent>();
  Engine::Object* asset = loading.asset.Get();
  // Null after a failed read, which left its reason in error, or when the asset was destroyed
  // between Read and this update, which left none.
  if (asset == nullptr) {
    Fail(loading, loading.error.empty() ? "the scene file went before the scene was built" : loading.error);
    return;
  }
  std::string error;
  if (auto* scene = dynamic_cast<Engine::SceneAsset*>(asset)) {
    try {
      // Additive keeps the open scenes. The asset name is passed along because GetScene later
      // looks the scene up by it.
      Engine::SceneManager::LoadScene(*scene, loading.assetName, Engine::LoadSceneMode::Additive);
    } catch (const std::exception& e) {
      // Caught rather than passed on, so that the file is still unloaded and the remaining due
      // scenes are still built.
      error = e.what();
    }
  } else {
    error = "'" + loading.assetName + "' is no scene file";
  }
  // The scene holds objects of its own now; the file is not needed any more.
  if (resources != nullptr) resources->UnloadAsset(asset);
  if (!error.empty()) {
    Fail(loading, error);
    return;
  }
  // Added after the build, so objects awoken by it do not yet see their own scene as loaded.
  loaded_.push_back(loading.assetName);
  // Unscaled time ignores slow motion and pauses: a load asked for at 12.0 and built at 14.5
  // reports 2.5. The subtraction is done in double and narrowed afterwards.
  const auto duration = static_cast<float>(Engine::Time::unscaledTimeAsDouble() - loading.requestTime);
  auto e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
  e->Fill(loading.assetName, duration, loading.userData);
  FireEvent(this, std::move(e));
}

// Leaves the lists alone: callers pass entries they have already taken out of loading_ or
// refused_.
void SceneComponent::Fail(const Loading& loading, const std::string& errorMessage) {
  Engine::Debug::LogWarning("Load scene failure, scene asset name '" + loading.assetName + "', error message '" +
                            errorMessage + "'.");
  auto e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
  e->Fill(loading.assetName, errorMessage, loading.userData);
  FireEvent(this, std::move(e));
}

// The name stays in loaded_ until UnloadDue, so the unloading test has to come first to give the
// right reason.
void SceneComponent::UnloadScene(const std::string& sceneAssetName, const std::any&) {
  RequireName(sceneAssetName);
  if (SceneIsUnloading(sceneAssetName))
    throw std::invalid_argument("Scene asset '" + sceneAssetName + "' is being unloaded.");
  if (SceneIsLoading(sceneAssetName))
    throw std::invalid_argument("Scene asset '" + sceneAssetName + "' is being loaded.");
  if (!SceneIsLoaded(sceneAssetName))
    throw std::invalid_argument("Scene asset '" + sceneAssetName + "' is not loaded yet.");
  unloading_.push_back(sceneAssetName);
}

void SceneComponent::UnloadDue() {
  // Takes the whole queue first, so requests made while scenes are torn down wait for the next
  // run.
  for (const std::string& name : std::exchange(unloading_, {})) {
    // Must precede the erase, since GetScene knows only names in loaded_. It is null when the
    // engine has already unloaded the scene.
    Engine::Scene* scene = GetScene(name);
    // Removes all copies: a name can be there twice if the engine unloaded the scene by itself and
    // it was then loaded again.
    std::erase(loaded_, name);
    if (scene != nullptr) Engine::SceneManager::UnloadScene(scene);
  }
}

void SceneComponent::Bind(Reflect::ClassBuilder<SceneComponent>& b) {
  using Self = SceneComponent;
  b.StaticMethod("GetSceneName", &Self::GetSceneName, {"sceneAssetName"})
      .Method("SceneIsLoaded", &Self::SceneIsLoaded, {"sceneAssetName"})
      .Method("SceneIsLoading", &Self::SceneIsLoading, {"sceneAssetName"})
      .Method("SceneIsUnloading", &Self::SceneIsUnloading, {"sceneAssetName"})
      .Method("GetLoadedSceneAssetNames", &Self::GetLoadedSceneAssetNames)
      .Method("GetLoadingSceneAssetNames", &Self::GetLoadingSceneAssetNames)
      .Method("LoadScene", &Self::LoadScene, {"sceneAssetName", {"priority", 0}, {"userData", nullptr}})
      .Method("UnloadScene", &Self::UnloadScene, {"sceneAssetName", {"userData", nullptr}});
}

}  // namespace Framework
