/*
 * Takes each resource from download to stored file through callbacks: Begin starts or skips the
 * download, Verify posts the check to the worker, Verified takes its result, and Failed begins
 * again or gives up. Both outcomes end in Finished, which counts until the run is done. Only
 * verifyAndStore runs on a worker thread, with copies; items_ and the counters have no lock, so
 * the rest belongs on the thread that calls RunCompleted.
 */
#include "framework/resource/ResourceUpdater.h"

#include <algorithm>
#include <filesystem>

#include "framework/reference/ReferencePool.h"
#include "engine/files/AtomicFile.h"
#include "framework/resource/Compression.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/FileBytes.h"
#include "framework/resource/ResourceError.h"
#include "framework/resource/ResourceUpdateChangedEventArgs.h"
#include "framework/resource/ResourceUpdateFailureEventArgs.h"
#include "framework/resource/ResourceUpdateStartEventArgs.h"
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"
#include "framework/resource/ServerFiles.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

// On the worker thread. The part file goes whatever the outcome: what failed
// verification must not be continued.
std::string verifyAndStore(const ResourceInfo& info, const fs::path& part, const fs::path& path) {
  // Stays empty on success; Verified decides by that alone.
  std::string error;
  try {
    Reflect::Bytes compressed = FileBytes::Read(part);
    auto differs = [&](const char* figure, std::int64_t actual, std::int64_t listed) {
      return ResourceError(info.name + ": the " + figure + " is " + std::to_string(actual) +
                           ", the version list says " + std::to_string(listed));
    };
    // The cheap length test comes first, and both compressed figures are checked before anything
    // is unpacked. The messages show hash codes as signed decimals, file names in hexadecimal: -1
    // here is ffffffff there.
    if (static_cast<std::int64_t>(compressed.size()) != info.zipLength)
      throw differs("compressed length", static_cast<std::int64_t>(compressed.size()), info.zipLength);
    if (std::int32_t zipHash = Crc32::Of(compressed); zipHash != info.zipHashCode)
      throw differs("compressed hash code", zipHash, info.zipHashCode);
    Reflect::Bytes bytes = Compression::Decompress(compressed, info.length, info.name);
    if (std::int32_t hash = Crc32::Of(bytes); hash != info.hashCode) throw differs("hash code", hash, info.hashCode);
    // Reached only when no check has thrown, so a bad download leaves the file at `path` alone.
    Engine::AtomicFile::Write(path, bytes);
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::error_code ec;
  fs::remove(part, ec);
  return error;
}

template <class Args, class... A>
Reflect::Ref<GameEventArgs> event(A&&... fields) {
  Reflect::Ref<Args> e = ReferencePool::Acquire<Args>();
  e->Fill(std::forward<A>(fields)...);
  return Reflect::Ref<GameEventArgs>(std::move(e));
}

}  // namespace

// A total of 0 or less becomes 1, so each resource gets one attempt. The hooks are called
// unchecked, so all three must be set.
ResourceUpdater::ResourceUpdater(Reflect::Handle<DownloadComponent> downloads, ResourceWorker& worker,
                                 ReadWriteResources folder, std::string updatePrefixUri, int totalRetryCount,
                                 Hooks hooks)
    : downloads_(downloads),
      worker_(worker),
      folder_(std::move(folder)),
      prefix_(std::move(updatePrefixUri)),
      totalRetryCount_(std::max(1, totalRetryCount)),
      hooks_(std::move(hooks)) {}

// The download callbacks hold `this`, so they must not outlive it; checks already posted are held
// off by alive_ instead.
ResourceUpdater::~ResourceUpdater() {
  if (DownloadComponent* downloads = downloads_.Get())
    for (const Item& item : items_)
      if (item.downloadId != 0) downloads->RemoveDownload(item.downloadId);
}

void ResourceUpdater::Start(const std::vector<ResourceInfo>& resources) {
  for (const ResourceInfo& info : resources) {
    Item item;
    item.info = info;
    item.uri = ServerFiles::Uri(prefix_, ServerFiles::ResourceFile(info));
    item.path = folder_.ResourcePath(info).string();
    item.part = folder_.PartPath(info);
    items_.push_back(std::move(item));
  }
  // All items exist before the first Begin: it can fail at once and reach Finished, which compares
  // with items_.size(), and growing the vector would invalidate the Item reference in use.
  for (std::size_t i = 0; i < items_.size(); ++i) Begin(i);
}

void ResourceUpdater::Begin(std::size_t index) {
  Item& item = items_[index];
  std::error_code ec;
  const auto partLength = static_cast<std::int64_t>(fs::file_size(item.part, ec));
  // A part longer than the whole cannot be continued: 1200 bytes against a zipLength of 1000 are
  // deleted and the download starts from nothing. A missing part sets ec, which skips both tests.
  if (!ec && partLength > item.info.zipLength) fs::remove(item.part, ec);
  // Everything arrived before a run was cut short: only the check is left.
  if (!ec && partLength == item.info.zipLength) {
    hooks_.fire(event<ResourceUpdateStartEventArgs>(item.info.name, item.path, item.uri, partLength,
                                                    item.info.zipLength, item.retries));
    Verify(index);
    return;
  }
  DownloadComponent* downloads = downloads_.Get();
  if (downloads == nullptr) {
    Failed(index, item.info.name + ": there is no download component");
    return;
  }
  DownloadComponent::Callbacks callbacks;
  callbacks.start = [this, index](int, std::int64_t current) {
    const Item& i = items_[index];
    hooks_.fire(event<ResourceUpdateStartEventArgs>(i.info.name, i.path, i.uri, current, i.info.zipLength, i.retries));
  };
  callbacks.update = [this, index](int, std::int64_t current) {
    const Item& i = items_[index];
    hooks_.fire(event<ResourceUpdateChangedEventArgs>(i.info.name, i.path, i.uri, current, i.info.zipLength));
  };
  callbacks.success = [this, index](int, std::int64_t) {
    // 0 marks no download, so the destructor leaves the ended one alone.
    items_[index].downloadId = 0;
    Verify(index);
  };
  callbacks.failure = [this, index](int, const std::string& error) {
    items_[index].downloadId = 0;
    Failed(index, error);
  };
  item.downloadId = downloads->AddDownload(item.part.string(), item.uri, std::move(callbacks), item.info.zipLength);
}

void ResourceUpdater::Verify(std::size_t index) {
  const Item& item = items_[index];
  std::weak_ptr<int> alive = alive_;
  // The job works on copies; `this` is used only in the completion, once alive_ shows that the
  // updater still exists. If it is gone, the file may still be written, but no hook hears of it.
  worker_.Post([this, index, alive, info = item.info, part = item.part, path = fs::path(item.path)] {
    std::string error = verifyAndStore(info, part, path);
    return [this, index, alive, error] {
      if (!alive.expired()) Verified(index, error);
    };
  });
}

void ResourceUpdater::Verified(std::size_t index, const std::string& error) {
  if (!error.empty()) {
    Failed(index, error);
    return;
  }
  const Item& item = items_[index];
  // The stored hook runs before the event, so what it records is in place when listeners hear of
  // the success.
  hooks_.stored(item.info);
  hooks_.fire(event<ResourceUpdateSuccessEventArgs>(item.info.name, item.path, item.uri, item.info.length,
                                                    item.info.zipLength));
  Finished(true);
}

void ResourceUpdater::Failed(std::size_t index, const std::string& error) {
  Item& item = items_[index];
  // Counted before the event and the test: with a total of 3, the first and second failures begin
  // again and the third finishes the item.
  ++item.retries;
  hooks_.fire(event<ResourceUpdateFailureEventArgs>(item.info.name, item.uri, item.retries, totalRetryCount_, error));
  if (item.retries < totalRetryCount_)
    Begin(index);
  else
    Finished(false);
}

void ResourceUpdater::Finished(bool succeeded) {
  // Reached once per item, so complete is called with the last one: if 1 of 3 resources failed,
  // the third call passes it false.
  ++finished_;
  if (!succeeded) ++failed_;
  if (finished_ == items_.size()) hooks_.complete(failed_ == 0);
}

}  // namespace Framework
