#pragma once
// Loads a list of assets once, keeps them by asset path and reports each
// loaded asset and the end of the list through the event component. A load
// that fails is requested again, up to kLoadAttempts in all; a path that still
// fails is kept aside, reported to the failure handler, and the list completes
// only once RetryFailed has brought it in. A path listed twice is loaded once;
// an empty list completes as soon as it starts.
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Handle.h"

namespace Framework {
class EventComponent;
class ResourceComponent;
}  // namespace Framework

namespace Game::Runtime {

class PreLoadComponent : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(PreLoadComponent, Framework::GameFrameworkComponent)
 public:
  static constexpr int kLoadAttempts = 3;
  using FailureHandler = std::function<void(const std::string& assetName, const std::string& errorMessage)>;

  void AddPreLoad(const std::string& AssetPathName);
  void StartPreLoad();
  Engine::Object* GetAsset(const std::string& assetName) const;
  void UnLoadAsset(const std::string& assetName);

  // Requests again every path that used up its attempts.
  void RetryFailed();
  const std::vector<std::string>& FailedAssets() const { return failed_; }
  void SetFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }

  std::map<std::string, Reflect::Handle<Engine::Object>> PreAssets;
  std::list<std::string> loadFileList;
  int LoadProgressCount = 0;
  int MaxLoadProgressCount = 0;
  int State = 0;
  Reflect::Handle<Framework::EventComponent> m_EventComponent;
  Reflect::Handle<Framework::ResourceComponent> m_ResourceComponent;

  static void Bind(Reflect::ClassBuilder<PreLoadComponent>& b);

 protected:
  void Start() override;

 private:
  void FetchComponents();
  void Request(const std::string& assetName);
  void OnLoadSuccess(const std::string& assetName, Engine::Object* asset);
  void OnLoadFailure(const std::string& assetName, const std::string& errorMessage);
  void Complete();

  // Where each path still to load sits in loadFileList, so a long list is not searched per load.
  std::unordered_map<std::string, std::list<std::string>::iterator> listed_;
  std::unordered_map<std::string, int> attempts_;
  std::vector<std::string> failed_;
  FailureHandler failureHandler_;
};

}  // namespace Game::Runtime
