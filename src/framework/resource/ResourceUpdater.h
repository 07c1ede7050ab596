#pragma once
// One run of updating resources: each resource is downloaded through the
// download component (several at once), then verified on the worker thread —
// length and hash code of the compressed and of the unpacked bytes — and only
// then renamed into the read-write folder. A failure is retried until it has
// happened the total retry count of times. The run fires the start, changed,
// success and failure events of each resource and completes once every
// resource succeeded or used up its retries.
//
// A download that breaks off keeps its part file, and the next attempt (or the
// next run) continues it; bytes that fail verification are deleted, so the
// next attempt starts over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/event/GameEventArgs.h"
#include "framework/resource/ReadWriteResources.h"
#include "framework/resource/ResourceInfo.h"
#include "framework/resource/ResourceWorker.h"
#include "framework/webrequest/DownloadComponent.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Framework {

class ResourceUpdater {
 public:
  struct Hooks {
    std::function<void(Reflect::Ref<GameEventArgs>)> fire;
    // A resource is stored and verified.
    std::function<void(const ResourceInfo&)> stored;
    std::function<void(bool allSucceeded)> complete;
  };

  ResourceUpdater(Reflect::Handle<DownloadComponent> downloads, ResourceWorker& worker, ReadWriteResources folder,
                  std::string updatePrefixUri, int totalRetryCount, Hooks hooks);
  // Removes its downloads; their part files stay for the next run.
  ~ResourceUpdater();
  ResourceUpdater(const ResourceUpdater&) = delete;
  ResourceUpdater& operator=(const ResourceUpdater&) = delete;

  void Start(const std::vector<ResourceInfo>& resources);
  bool IsRunning() const { return finished_ < items_.size(); }

 private:
  struct Item {
    ResourceInfo info;
    std::string uri;
    std::string path;
    std::filesystem::path part;
    int retries = 0;
    int downloadId = 0;
  };

  void Begin(std::size_t index);
  void Verify(std::size_t index);
  void Verified(std::size_t index, const std::string& error);
  void Failed(std::size_t index, const std::string& error);
  void Finished(bool succeeded);

  Reflect::Handle<DownloadComponent> downloads_;
  ResourceWorker& worker_;
  ReadWriteResources folder_;
  std::string prefix_;
  int totalRetryCount_;
  Hooks hooks_;
  std::vector<Item> items_;
  std::size_t finished_ = 0;
  std::size_t failed_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Framework
