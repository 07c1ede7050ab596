#pragma once
// Resources by asset path ("Assets/Game/BuildResources/..."), in three modes:
//   editor     (the base component's editor resource mode) the loose files of
//              the content folder, m_EditorResourcePath;
//   Package    the pack "resources.pack" in m_ReadOnlyPath, after InitResources;
//   Updatable  that pack and the read-write folder m_ReadWritePath, after the
//              version list is checked (and updated) and the resources are
//              checked; UpdateResources brings the missing ones.
// Loads and unloads: LoadAsset reads and checks the asset's bytes on the worker
// thread and completes in a later frame with the asset or an error naming it;
// the component owns what it loaded until as many UnloadAsset calls as loads.
// Every asynchronous operation reports through its callbacks in a later frame,
// never inside the call. The frame step runs in the Update phase after the
// downloads and before the event dispatch.
//
// Updatable mode trusts a downloaded version list only if its signature
// verifies with VersionListPublicKey (a setting of the program, from its
// configuration); every resource is verified before it replaces anything.
//
// Scene fields: "m_ResourceMode" (Package or Updatable), "m_ReadOnlyPath"
// (empty: the application's data folder), "m_ReadWritePath" (empty: "resources"
// in the persistent data folder), "m_EditorResourcePath" (empty: the
// application's data folder), "m_UpdatePrefixUri", "m_UpdateRetryCount" (3).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/frame/FrameStep.h"
#include "engine/core/Object.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/resource/CheckVersionListResult.h"
#include "framework/resource/LoadedAssets.h"
#include "framework/resource/ResourceMode.h"
#include "framework/resource/ResourceWorker.h"
#include "framework/resource/VersionList.h"

namespace Framework {

class GameEventArgs;
class PackReader;
class ResourceUpdater;

class ResourceComponent : public GameFrameworkComponent {
  REFLECT_CLASS(ResourceComponent, GameFrameworkComponent)

 public:
  static constexpr const char* kPackFileName = "resources.pack";

  using LoadAssetSuccessCallback =
      std::function<void(const std::string& assetName, Engine::Object* asset, const std::any& userData)>;
  using LoadAssetFailureCallback =
      std::function<void(const std::string& assetName, const std::string& errorMessage, const std::any& userData)>;
  using InitResourcesCompleteCallback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string& errorMessage)>;
  using UpdateVersionListSuccessCallback =
      std::function<void(const std::string& downloadPath, const std::string& downloadUri)>;
  using UpdateVersionListFailureCallback =
      std::function<void(const std::string& downloadUri, const std::string& errorMessage)>;
  using CheckResourcesCompleteCallback =
      std::function<void(bool needUpdateResources, int removedCount, int updateCount, std::int64_t updateTotalLength,
                         std::int64_t updateTotalZipLength)>;
  using UpdateResourcesCompleteCallback = std::function<void(bool allSucceeded)>;

  ResourceComponent();
  ~ResourceComponent() override;

  // Editor when the base component says so; otherwise m_ResourceMode.
  bool IsEditorMode() const;
  ResourceMode GetResourceMode() const { return m_ResourceMode; }
  void SetResourceMode(ResourceMode mode) { m_ResourceMode = mode; }
  std::string ReadOnlyPath() const;
  void SetReadOnlyPath(std::string path) { m_ReadOnlyPath = std::move(path); }
  std::string ReadWritePath() const;
  void SetReadWritePath(std::string path) { m_ReadWritePath = std::move(path); }
  std::string EditorResourcePath() const;
  void SetEditorResourcePath(std::string path) { m_EditorResourcePath = std::move(path); }
  const std::string& UpdatePrefixUri() const { return m_UpdatePrefixUri; }
  void SetUpdatePrefixUri(std::string uri) { m_UpdatePrefixUri = std::move(uri); }
  // Base64 text of the Ed25519 key; empty: no downloaded version list is trusted.
  void SetVersionListPublicKey(std::string base64) { versionListPublicKey_ = std::move(base64); }
  // Of the version list in use; -1 without one.
  int InternalResourceVersion() const { return list_ ? list_->InternalResourceVersion() : -1; }
  // Resources the last check found out of date and no update has brought yet.
  int UpdateWaitingCount() const { return static_cast<int>(outOfDate_.size()); }
  bool IsUpdating() const;

  void LoadAsset(const std::string& assetName, LoadAssetSuccessCallback success, LoadAssetFailureCallback failure,
                 std::any userData = {});
  // Reads the asset on the calling thread, for what must exist before the
  // caller returns (the files of a form's UI package, when the form is made);
  // it counts as one load. Throws ResourceError (or the asset kind's format
  // error) naming the asset.
  Engine::Object* LoadAssetNow(const std::string& assetName);
  // Logs an error for an asset not loaded here.
  void UnloadAsset(Engine::Object* asset);

  // Package mode: reads the pack.
  void InitResources(InitResourcesCompleteCallback complete, ErrorCallback failure = {});
  // Updatable mode. The stored list (else the pack's) is the one in use when
  // it is of `latestInternalResourceVersion`.
  CheckVersionListResult CheckVersionList(int latestInternalResourceVersion);
  // Fetches the list of the version last checked from the update prefix; the
  // figures come from the version record.
  void UpdateVersionList(std::int64_t versionListLength, std::int32_t versionListHashCode,
                         std::int64_t versionListZipLength, std::int32_t versionListZipHashCode,
                         UpdateVersionListSuccessCallback success, UpdateVersionListFailureCallback failure);
  // Finds which resources of the list in use are up to date (in the pack or
  // stored) and removes stored files the list no longer needs.
  void CheckResources(CheckResourcesCompleteCallback complete, ErrorCallback failure = {});
  void UpdateResources(UpdateResourcesCompleteCallback complete);

  static void Bind(Reflect::ClassBuilder<ResourceComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Location { Pack, ReadWrite };
  struct LoadRequest {
    LoadAssetSuccessCallback success;
    LoadAssetFailureCallback failure;
    std::any userData;
  };

  void Pump();
  // Runs `fn` in the component's step of the first frame after `requestFrame`,
  // so that nothing completes in the frame (or the call) that asked for it.
  void Later(long requestFrame, std::function<void()> fn);
  void Fire(Reflect::Ref<GameEventArgs> e);
  void RequireMode(ResourceMode mode, const char* operation) const;
  std::optional<Ed25519PublicKey> PublicKey(std::string& error) const;
  std::shared_ptr<const PackReader> OpenPack(std::string& error);

  // The job that reads an asset's bytes, or an error for why it cannot.
  std::function<Reflect::Bytes()> ReadJob(const std::string& assetName, std::string& error);
  void Loaded(const std::string& assetName, const Reflect::Bytes* bytes, const std::string& error);

  ResourceMode m_ResourceMode = ResourceMode::Package;
  std::string m_ReadOnlyPath;
  std::string m_ReadWritePath;
  std::string m_EditorResourcePath;
  std::string m_UpdatePrefixUri;
  int m_UpdateRetryCount = 3;
  std::string versionListPublicKey_;

  std::shared_ptr<const PackReader> pack_;
  std::shared_ptr<const VersionList> list_;
  std::optional<int> checkedVersion_;
  bool ready_ = false;
  std::unordered_map<std::string, Location> located_;
  std::vector<ResourceInfo> outOfDate_;
  std::unique_ptr<ResourceUpdater> updater_;

  LoadedAssets assets_;
  std::unordered_map<std::string, std::vector<LoadRequest>> loading_;
  std::vector<std::pair<long, std::function<void()>>> later_;
  Engine::FrameStep pumpStep_;
  // Last: destroyed first, so no job outlives what it refers to.
  std::unique_ptr<ResourceWorker> worker_;
};

}  // namespace Framework
