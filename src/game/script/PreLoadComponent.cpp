/*
 * Runs a preload round in two states: 0 while paths are being listed, 1 from StartPreLoad until
 * the last path is in. AddPreLoad fills loadFileList and listed_, which hold the same paths and
 * must change together. StartPreLoad requests each path, and the answers arrive at OnLoadSuccess
 * or OnLoadFailure. A success moves its path to PreAssets and counts it; a path out of attempts
 * stays listed, which keeps the round open.
 */
#include "game/script/PreLoadComponent.h"

#include <iterator>

#include "engine/log/Debug.h"
#include "framework/core/GameEntry.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/resource/ResourceComponent.h"
#include "game/script/PreLoadAllCompleteEventArgs.h"
#include "game/script/PreLoadCompleteEventArgs.h"

namespace Game::Runtime {
namespace {

std::string trimCR(const std::string& path) {
  std::size_t begin = 0, end = path.size();
  while (begin < end && path[begin] == '\r') ++begin;
  while (end > begin && path[end - 1] == '\r') --end;
  return path.substr(begin, end - begin);
}

}  // namespace

void PreLoadComponent::Start() { FetchComponents(); }

void PreLoadComponent::FetchComponents() {
  if (!m_EventComponent) m_EventComponent = Framework::GameEntry::GetComponent<Framework::EventComponent>();
  if (!m_ResourceComponent) m_ResourceComponent = Framework::GameEntry::GetComponent<Framework::ResourceComponent>();
}

void PreLoadComponent::AddPreLoad(const std::string& AssetPathName) {
  // The total is fixed when a round starts, so paths offered during one are dropped.
  if (State != 0) return;
  std::string path = trimCR(AssetPathName);
  if (listed_.contains(path)) return;
  loadFileList.push_back(path);
  // std::list iterators survive changes to other elements, so the stored position holds until this
  // path itself is erased.
  listed_.emplace(std::move(path), std::prev(loadFileList.end()));
}

void PreLoadComponent::StartPreLoad() {
  if (State != 0) return;
  FetchComponents();
  State = 1;
  LoadProgressCount = 0;
  MaxLoadProgressCount = static_cast<int>(loadFileList.size());
  attempts_.clear();
  failed_.clear();
  if (loadFileList.empty()) {
    Complete();
    return;
  }
  // The handlers may shorten the list; request from a copy.
  const std::vector<std::string> paths(loadFileList.begin(), loadFileList.end());
  for (const std::string& path : paths) Request(path);
}

void PreLoadComponent::Request(const std::string& assetName) {
  Framework::ResourceComponent* resources = m_ResourceComponent.Get();
  if (resources == nullptr) {
    OnLoadFailure(assetName, "there is no resource component");
    return;
  }
  ++attempts_[assetName];
  // The callbacks hold a handle instead of a bare pointer, so an answer that outlives the
  // component finds null and is dropped.
  Reflect::Handle<PreLoadComponent> self(this);
  resources->LoadAsset(
      assetName,
      [self](const std::string& name, Engine::Object* asset, const std::any&) {
        if (PreLoadComponent* component = self.Get()) component->OnLoadSuccess(name, asset);
      },
      [self](const std::string& name, const std::string& errorMessage, const std::any&) {
        if (PreLoadComponent* component = self.Get()) component->OnLoadFailure(name, errorMessage);
      });
}

void PreLoadComponent::OnLoadSuccess(const std::string& assetName, Engine::Object* asset) {
  auto listed = listed_.find(assetName);
  // An answer for a path no longer listed is ignored, so a repeated answer is not counted twice.
  if (listed == listed_.end()) return;
  // The list entry goes first, because its iterator is read from the map entry that is erased
  // next.
  loadFileList.erase(listed->second);
  listed_.erase(listed);
  // A path preloaded again replaces its earlier asset, which goes back to the resources.
  if (auto kept = PreAssets.find(assetName); kept != PreAssets.end() && kept->second && m_ResourceComponent)
    m_ResourceComponent->UnloadAsset(kept->second.Get());
  PreAssets[assetName] = Reflect::Handle<Engine::Object>(asset);
  ++LoadProgressCount;
  if (Framework::EventComponent* events = m_EventComponent.Get()) {
    Reflect::Ref<PreLoadCompleteEventArgs> e = Framework::ReferencePool::Acquire<PreLoadCompleteEventArgs>();
    e->Fill(LoadProgressCount, MaxLoadProgressCount, assetName, asset);
    events->Fire(this, Reflect::Ref<Framework::GameEventArgs>(std::move(e)));
  }
  if (LoadProgressCount >= MaxLoadProgressCount) Complete();
}

void PreLoadComponent::OnLoadFailure(const std::string& assetName, const std::string& errorMessage) {
  if (!listed_.contains(assetName)) return;
  // After attempts 1 and 2 the count is below 3 and the path is requested again; the third failure
  // falls through to the report.
  if (attempts_[assetName] < kLoadAttempts) {
    Request(assetName);
    return;
  }
  Engine::Debug::LogError("preload: " + errorMessage + " (after " + std::to_string(kLoadAttempts) + " attempts)");
  // Stored before the handler runs, so a handler that calls RetryFailed finds this path included.
  failed_.push_back(assetName);
  if (failureHandler_) failureHandler_(assetName, errorMessage);
}

void PreLoadComponent::RetryFailed() {
  if (State != 1) return;
  // Taken out first, because a request that fails again may add its path to failed_ during the
  // loop.
  const std::vector<std::string> paths = std::move(failed_);
  failed_.clear();
  for (const std::string& path : paths) {
    attempts_[path] = 0;
    Request(path);
  }
}

void PreLoadComponent::Complete() {
  // Set before the event is fired, so a handler can list and start the next round at once.
  State = 0;
  if (Framework::EventComponent* events = m_EventComponent.Get()) {
    Reflect::Ref<PreLoadAllCompleteEventArgs> e = Framework::ReferencePool::Acquire<PreLoadAllCompleteEventArgs>();
    events->Fire(this, Reflect::Ref<Framework::GameEventArgs>(std::move(e)));
  }
}

Engine::Object* PreLoadComponent::GetAsset(const std::string& assetName) const {
  auto kept = PreAssets.find(assetName);
  return kept == PreAssets.end() ? nullptr : kept->second.Get();
}

// The entry is removed even when its handle is empty or there is no resource component; an unknown
// path changes nothing.
void PreLoadComponent::UnLoadAsset(const std::string& assetName) {
  auto kept = PreAssets.find(assetName);
  if (kept == PreAssets.end()) return;
  if (kept->second && m_ResourceComponent) m_ResourceComponent->UnloadAsset(kept->second.Get());
  PreAssets.erase(kept);
}

void PreLoadComponent::Bind(Reflect::ClassBuilder<PreLoadComponent>& b) {
  b.Field("LoadProgressCount", &PreLoadComponent::LoadProgressCount)
      .Field("MaxLoadProgressCount", &PreLoadComponent::MaxLoadProgressCount)
      .Field("State", &PreLoadComponent::State)
      .Method("AddPreLoad", &PreLoadComponent::AddPreLoad, {"AssetPathName"})
      .Method("StartPreLoad", &PreLoadComponent::StartPreLoad)
      .Method("GetAsset", &PreLoadComponent::GetAsset, {"assetName"})
      .Method("UnLoadAsset", &PreLoadComponent::UnLoadAsset, {"assetName"});
}

}  // namespace Game::Runtime
