/*
 * Turns asset names into loaded objects, read from loose files, a pack or a read-write folder, and
 * keeps that folder in step with a version list. Operations note the frame of the request, leave
 * slow file work to worker_ and pass their outcome to Later; Pump collects finished jobs and then
 * runs the callbacks that are due. Updatable mode goes through CheckVersionList, UpdateVersionList
 * if that asks for it, CheckResources and then UpdateResources. Between these calls list_,
 * located_, outOfDate_ and ready_ hold the state, and ReadJob picks the source of an asset from
 * it.
 */
#include "framework/resource/ResourceComponent.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/resource/AssetFactory.h"
#include "engine/files/AtomicFile.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/FileBytes.h"
#include "framework/resource/PackReader.h"
#include "framework/resource/ReadWriteResources.h"
#include "framework/resource/ResourceError.h"
#include "framework/resource/ResourceName.h"
#include "framework/resource/ResourceUpdater.h"
#include "framework/resource/ServerFiles.h"
#include "framework/webrequest/DownloadComponent.h"
#include "reflect/Handle.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

// A version record asking for more is taken for a broken one.
constexpr std::int64_t kMaxVersionListLength = 64 << 20;

const char* modeName(ResourceMode mode) {
  switch (mode) {
    case ResourceMode::Unspecified: return "unspecified";
    case ResourceMode::Package: return "package";
    case ResourceMode::Updatable: return "updatable";
  }
  return "?";
}

// An empty callback is skipped. A std::exception thrown by a callback is logged and goes no
// further, so the loops in Pump and Loaded still reach the callbacks after it.
template <class Fn, class... A>
void call(const Fn& fn, A&&... args) {
  if (!fn) return;
  try {
    fn(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

// What a check of the resources finds, on the worker thread.
struct CheckResult {
  std::unordered_map<std::string, int> located;  // 0: pack, 1: read-write folder
  std::vector<ResourceInfo> outOfDate;
  int removed = 0;
  std::int64_t totalLength = 0;
  std::int64_t totalZipLength = 0;
};

// Sorts each listed resource into one of three cases, the pack first. A stored copy of something
// the pack also holds is therefore not added to keep, and RemoveAllBut deletes it. Two missing
// resources of 100 and 50 bytes, zipped to 40 and 30, give totals of 150 and 70.
CheckResult check(const VersionList& list, const PackReader* pack, const ReadWriteResources& folder) {
  CheckResult result;
  std::set<fs::path> keep;
  for (const ResourceInfo& r : list.Resources()) {
    if (pack != nullptr && pack->Holds(r)) {
      result.located.emplace(r.name, 0);
    } else if (folder.IsStored(r)) {
      result.located.emplace(r.name, 1);
      keep.insert(folder.ResourcePath(r));
    } else {
      result.outOfDate.push_back(r);
      result.totalLength += r.length;
      result.totalZipLength += r.zipLength;
      // The part file of this exact version survives, so a download can go on from it. Parts of
      // other versions have other names and are removed.
      keep.insert(folder.PartPath(r));
    }
  }
  result.removed = folder.RemoveAllBut(keep);
  return result;
}

// Checks content as well as length, since IsStored accepts any file of the right length. Deleting
// a damaged file makes the next CheckResources find it missing and list it as out of date; until
// then located_ still names it and loads of it fail.
Reflect::Bytes readStored(const ResourceInfo& info, const fs::path& path) {
  Reflect::Bytes bytes = FileBytes::Read(path);
  if (static_cast<std::int64_t>(bytes.size()) == info.length && Crc32::Of(bytes) == info.hashCode) return bytes;
  std::error_code ec;
  fs::remove(path, ec);
  throw ResourceError("stored resource '" + info.name +
                      "' is damaged (its length or hash code does not match); the next update downloads it again");
}

}  // namespace

// Verifying and inflating a few hundred small resources takes longer than
// downloading them, so it uses some cores, leaving the others to the game.
ResourceComponent::ResourceComponent()
    : worker_(std::make_unique<ResourceWorker>(
          std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4))) {}

// Defined here because the header only declares ResourceUpdater, and destroying updater_ needs the
// complete type.
ResourceComponent::~ResourceComponent() = default;

// The step captures this, so it must not outlive the component; OnDestroy resets it.
void ResourceComponent::Awake() {
  GameFrameworkComponent::Awake();
  pumpStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Resources,
                                          "Framework.ResourceComponent", [this] { Pump(); });
}

// The step goes first, so that no further Pump delivers callbacks. The updater holds a reference
// to *worker_ and has hooks into this object, so it is dropped while both still exist.
void ResourceComponent::OnDestroy() {
  pumpStep_.Reset();
  updater_.reset();
  GameFrameworkComponent::OnDestroy();
}

bool ResourceComponent::IsEditorMode() const {
  const BaseComponent* base = GameEntry::GetComponent<BaseComponent>();
  return base != nullptr && base->EditorResourceMode();
}

std::string ResourceComponent::ReadOnlyPath() const {
  return m_ReadOnlyPath.empty() ? Engine::Application::dataPath() : m_ReadOnlyPath;
}

std::string ResourceComponent::ReadWritePath() const {
  if (!m_ReadWritePath.empty()) return m_ReadWritePath;
  return (fs::path(Engine::Application::persistentDataPath()) / "resources").string();
}

std::string ResourceComponent::EditorResourcePath() const {
  return m_EditorResourcePath.empty() ? Engine::Application::dataPath() : m_EditorResourcePath;
}

// updater_ stays set after an update has ended, so its presence alone does not mean that one is
// running.
bool ResourceComponent::IsUpdating() const { return updater_ != nullptr && updater_->IsRunning(); }

void ResourceComponent::Later(long requestFrame, std::function<void()> fn) {
  later_.emplace_back(requestFrame, std::move(fn));
}

void ResourceComponent::Pump() {
  // Finished jobs come first because their completions add to later_. A load asked for in frame 10
  // whose job is collected in frame 15 is added with frame 10, and so is reported in this same
  // Pump.
  worker_->RunCompleted();
  const long frame = Engine::Time::frameCount();
  std::vector<std::function<void()>> due;
  // In frame 12 an entry of frame 11 is due and one of frame 12 waits. The partition is stable so
  // that callbacks run in the order in which they were added.
  auto notDue = std::stable_partition(later_.begin(), later_.end(), [frame](const auto& l) { return l.first < frame; });
  for (auto it = later_.begin(); it != notDue; ++it) due.push_back(std::move(it->second));
  later_.erase(later_.begin(), notDue);
  // The due functions were moved out of later_ beforehand, because a callback may start another
  // operation and so append to later_, which would invalidate iterators into it.
  for (const auto& fn : due) call(fn);
}

void ResourceComponent::Fire(Reflect::Ref<GameEventArgs> e) {
  // Without an event component an update runs unobserved but still completes.
  if (EventComponent* events = GameEntry::GetComponent<EventComponent>()) events->Fire(this, std::move(e));
}

// Editor mode fails this test for either mode, even when m_ResourceMode matches, so the package
// and updatable operations throw there. This is a direct exception to the caller and does not go
// through the failure callbacks.
void ResourceComponent::RequireMode(ResourceMode mode, const char* operation) const {
  if (!IsEditorMode() && m_ResourceMode == mode) return;
  throw GameFrameworkException(std::string(operation) + " is for " + modeName(mode) + " resource mode; the mode is " +
                               (IsEditorMode() ? "editor" : modeName(m_ResourceMode)));
}

// A missing or malformed key comes back as nullopt with the reason in error, so that callers can
// warn or report it through their own callback.
std::optional<Ed25519PublicKey> ResourceComponent::PublicKey(std::string& error) const {
  if (versionListPublicKey_.empty()) {
    error = "no public key for version lists is configured, so no downloaded version list is trusted";
    return std::nullopt;
  }
  try {
    return Ed25519PublicKey::FromBase64(versionListPublicKey_);
  } catch (const ResourceError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// A pack that opened once is kept, and a later change of the read-only path does not replace it
// here. A pack that does not exist gives null with error untouched, since updatable mode can work
// without one. After a failed open pack_ stays null, so the next call tries again.
std::shared_ptr<const PackReader> ResourceComponent::OpenPack(std::string& error) {
  if (pack_) return pack_;
  const fs::path path = fs::path(ReadOnlyPath()) / kPackFileName;
  std::error_code ec;
  if (!fs::exists(path, ec)) return nullptr;
  try {
    pack_ = std::make_shared<const PackReader>(PackReader::Open(path));
  } catch (const ResourceError& e) {
    error = e.what();
  }
  return pack_;
}

// --- loads ---

void ResourceComponent::LoadAsset(const std::string& assetName, LoadAssetSuccessCallback success,
                                  LoadAssetFailureCallback failure, std::any userData) {
  const long frame = Engine::Time::frameCount();
  // The use is counted now and not when the callback runs. An UnloadAsset by another holder in
  // between therefore cannot delete the asset that the callback is about to receive.
  if (Engine::Object* asset = assets_.Use(assetName)) {
    Later(frame, [assetName, asset, success = std::move(success), userData = std::move(userData)] {
      call(success, assetName, asset, userData);
    });
    return;
  }
  // Requests for one name share a single read: only the first goes on past the size test, and
  // Loaded answers all that have gathered by then.
  auto& waiting = loading_[assetName];
  waiting.push_back({std::move(success), std::move(failure), std::move(userData)});
  if (waiting.size() > 1) return;
  std::string error;
  std::function<Reflect::Bytes()> read = ReadJob(assetName, error);
  if (!read) {
    // Even a failure known at once goes through Later and Loaded, which clears the loading_ entry.
    // Without that, later requests for this name would join a queue that nobody serves.
    Later(frame, [this, assetName, error] { Loaded(assetName, nullptr, error); });
    return;
  }
  // The job only reads bytes; the asset itself is created in Loaded, from the frame step. An
  // exception is turned into text here so that it reaches the failure callbacks.
  worker_->Post([this, assetName, read, frame]() -> ResourceWorker::Completion {
    auto bytes = std::make_shared<Reflect::Bytes>();
    std::string error;
    try {
      *bytes = read();
    } catch (const std::exception& e) {
      error = e.what();
    }
    return [this, assetName, bytes, error, frame] {
      Later(frame,
            [this, assetName, bytes, error] { Loaded(assetName, error.empty() ? bytes.get() : nullptr, error); });
    };
  });
}

// Runs on the calling thread and settles everything that depends on the component's state. The
// returned job works on copies and touches no member, so it can run on the worker while that state
// changes. An empty function means failure, with the reason in error.
std::function<Reflect::Bytes()> ResourceComponent::ReadJob(const std::string& assetName, std::string& error) {
  try {
    // The name is checked before it becomes part of a file path below.
    ResourceName::Check(assetName, "asset name");
  } catch (const ResourceError& e) {
    error = e.what();
    return {};
  }
  if (!AssetFactory::Knows(assetName)) {
    error =
        "asset '" + assetName + "': no asset kind for files of type '" + fs::path(assetName).extension().string() + "'";
    return {};
  }
  if (IsEditorMode()) {
    const fs::path root = EditorResourcePath();
    return [assetName, root] {
      std::error_code ec;
      if (!fs::is_regular_file(root / assetName, ec))
        throw ResourceError("asset '" + assetName + "' is not in the content folder " + root.string());
      return FileBytes::Read(root / assetName);
    };
  }
  // ready_ is false from the start of a version check until CheckResources has finished, so no
  // load is served from a located_ that belongs to another list.
  if (!ready_ || !list_) {
    error = "asset '" + assetName + "' cannot load yet: the resources are not " +
            (m_ResourceMode == ResourceMode::Updatable ? "checked" : "initialised");
    return {};
  }
  const ResourceInfo* info = list_->FindAsset(assetName);
  if (info == nullptr) {
    error = "asset '" + assetName + "' is not in the resources (internal resource version " +
            std::to_string(list_->InternalResourceVersion()) + ")";
    return {};
  }
  // CheckResources leaves out-of-date resources out of located_, so an asset can be in the list
  // and still have no place to be read from. The updater's stored hook adds the entry once the
  // resource has arrived.
  auto where = located_.find(info->name);
  if (where == located_.end()) {
    error = "asset '" + assetName + "' is in resource '" + info->name + "', which is not up to date";
    return {};
  }
  // The job shares ownership of the pack and copies the resource's record, so both stay valid if
  // pack_ or list_ is replaced before the worker gets to it.
  if (where->second == Location::Pack) return [pack = pack_, resource = *info] { return pack->Read(resource); };
  return [resource = *info, path = ReadWriteResources(ReadWritePath()).ResourcePath(*info)] {
    return readStored(resource, path);
  };
}

void ResourceComponent::Loaded(const std::string& assetName, const Reflect::Bytes* bytes, const std::string& error) {
  // The requests are taken out and the entry erased before any callback runs. A callback may then
  // load the same name again without disturbing this loop.
  std::vector<LoadRequest> requests = std::move(loading_[assetName]);
  loading_.erase(assetName);
  std::string failure = error;
  Engine::Object* asset = nullptr;
  if (bytes != nullptr) {
    try {
      // LoadAssetNow may have loaded it meanwhile.
      asset = assets_.Use(assetName);
      // The first request's use comes from Use or Add and the loop below adds the rest: three
      // waiting requests make three uses, which need three UnloadAsset calls. If Create throws,
      // nothing is added and each request gets the failure.
      if (asset == nullptr) asset = assets_.Add(assetName, AssetFactory::Create(assetName, *bytes));
      // Every request holds its use before any callback could unload the asset.
      for (std::size_t i = 1; i < requests.size(); ++i) assets_.Use(assetName);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  for (const LoadRequest& r : requests) {
    if (asset != nullptr)
      call(r.success, assetName, asset, r.userData);
    else
      call(r.failure, assetName, failure, r.userData);
  }
}

// Does not join the queue in loading_. If an asynchronous load of the same name is under way,
// Loaded later finds this asset through Use and drops the bytes it read. Errors of the read or of
// the asset's creation go straight to the caller.
Engine::Object* ResourceComponent::LoadAssetNow(const std::string& assetName) {
  if (Engine::Object* asset = assets_.Use(assetName)) return asset;
  std::string error;
  std::function<Reflect::Bytes()> read = ReadJob(assetName, error);
  if (!read) throw ResourceError(error);
  return assets_.Add(assetName, AssetFactory::Create(assetName, read()));
}

void ResourceComponent::UnloadAsset(Engine::Object* asset) {
  if (!assets_.Release(asset)) Engine::Debug::LogError("Can not unload an asset the resource component did not load.");
}

// --- package mode ---

void ResourceComponent::InitResources(InitResourcesCompleteCallback complete, ErrorCallback failure) {
  RequireMode(ResourceMode::Package, "InitResources");
  const long frame = Engine::Time::frameCount();
  const fs::path path = fs::path(ReadOnlyPath()) / kPackFileName;
  worker_->Post([this, path, frame, complete = std::move(complete), failure = std::move(failure)] {
    std::shared_ptr<const PackReader> pack;
    std::string error;
    try {
      pack = std::make_shared<const PackReader>(PackReader::Open(path));
    } catch (const std::exception& e) {
      error = e.what();
    }
    return [this, pack, error, frame, complete, failure] {
      Later(frame, [this, pack, error, complete, failure] {
        // On failure the pack, list and locations in use before the call stay as they were; they
        // are replaced only below, on success.
        if (!pack) {
          if (failure)
            call(failure, error);
          else
            Engine::Debug::LogError("Can not initialise resources: " + error);
          return;
        }
        pack_ = pack;
        // The pointer aims at the list inside the pack but shares ownership of the pack, so the
        // list stays valid for as long as anyone holds it.
        list_ = std::shared_ptr<const VersionList>(pack, &pack->List());
        located_.clear();
        for (const ResourceInfo& r : list_->Resources()) located_.emplace(r.name, Location::Pack);
        ready_ = true;
        call(complete);
      });
    };
  });
}

// --- updatable mode ---

CheckVersionListResult ResourceComponent::CheckVersionList(int latestInternalResourceVersion) {
  RequireMode(ResourceMode::Updatable, "CheckVersionList");
  // Remembered for the next steps: UpdateVersionList fetches this version, and CheckResources
  // refuses a list of any other.
  checkedVersion_ = latestInternalResourceVersion;
  // Loads in updatable mode are refused from here on, even if the version turns out to be
  // unchanged, until CheckResources has run again.
  ready_ = false;
  std::string keyError;
  std::optional<Ed25519PublicKey> key = PublicKey(keyError);
  const ReadWriteResources folder(ReadWritePath());
  std::error_code ec;
  // The stored list is parsed with the key on each check, so without a usable key it is passed
  // over and only the pack's list can match. One that cannot be used is logged and does not end
  // the check.
  if (key && fs::exists(folder.VersionListPath(), ec)) {
    try {
      auto stored = std::make_shared<const VersionList>(
          VersionList::Parse(FileBytes::Read(folder.VersionListPath()), folder.VersionListPath().string(), &*key));
      if (stored->InternalResourceVersion() == latestInternalResourceVersion) {
        list_ = stored;
        return CheckVersionListResult::Updated;
      }
    } catch (const ResourceError& e) {
      Engine::Debug::LogWarning(std::string("The stored version list is not used: ") + e.what());
    }
  }
  std::string packError;
  std::shared_ptr<const PackReader> pack = OpenPack(packError);
  if (!packError.empty()) Engine::Debug::LogWarning("The pack is not used: " + packError);
  // Reached when the stored list did not match. With 7 as the latest version, a stored list of 6
  // and a pack of 7, the pack's list is used; with a pack of 5 the result is NeedUpdate.
  if (pack && pack->List().InternalResourceVersion() == latestInternalResourceVersion) {
    list_ = std::shared_ptr<const VersionList>(pack, &pack->List());
    return CheckVersionListResult::Updated;
  }
  // list_ is not cleared, so InternalResourceVersion can still report the older version until
  // UpdateVersionList succeeds.
  return CheckVersionListResult::NeedUpdate;
}

void ResourceComponent::UpdateVersionList(std::int64_t versionListLength, std::int32_t versionListHashCode,
                                          std::int64_t versionListZipLength, std::int32_t versionListZipHashCode,
                                          UpdateVersionListSuccessCallback success,
                                          UpdateVersionListFailureCallback failure) {
  RequireMode(ResourceMode::Updatable, "UpdateVersionList");
  const long frame = Engine::Time::frameCount();
  // Computed before checkedVersion_ is tested, because fail captures the address; with no version
  // checked the failure callback gets an empty one.
  const std::string uri =
      checkedVersion_ ? ServerFiles::Uri(m_UpdatePrefixUri, ServerFiles::VersionListFile(*checkedVersion_)) : "";
  auto fail = [this, frame, uri, failure](const std::string& error) {
    Later(frame, [uri, failure, error] {
      if (failure)
        call(failure, uri, error);
      else
        Engine::Debug::LogError("Can not update the version list: " + error);
    });
  };
  std::string keyError;
  std::optional<Ed25519PublicKey> key = PublicKey(keyError);
  DownloadComponent* downloads = GameEntry::GetComponent<DownloadComponent>();
  const VersionListFigures figures{versionListLength, versionListHashCode, versionListZipLength,
                                   versionListZipHashCode};
  // These tests must stay ahead of the uses of *checkedVersion_, *key and downloads further down.
  // Each failure is reported in a later frame, like a failed download.
  if (!checkedVersion_) return fail("the version list to fetch is not known: check the version list first");
  if (m_UpdatePrefixUri.empty()) return fail("no update prefix is set");
  if (!key) return fail(keyError);
  if (downloads == nullptr) return fail("there is no download component");
  // Both lengths must lie between 0 and 67108864 bytes (64 << 20), and a bad record is refused
  // before anything is downloaded.
  for (std::int64_t length : {figures.length, figures.zipLength})
    if (length < 0 || length > kMaxVersionListLength)
      return fail(uri + ": the version record gives a version list length of " + std::to_string(length) +
                  " bytes, which is out of range");

  const ReadWriteResources folder(ReadWritePath());
  const fs::path part = folder.Root() / (ServerFiles::VersionListFile(*checkedVersion_) + ".part");
  std::error_code ec;
  // A part left by an earlier attempt is removed, so this download does not continue from its
  // bytes.
  fs::remove(part, ec);
  // A copy, because another CheckVersionList may change checkedVersion_ while the download runs.
  const int expected = *checkedVersion_;
  // The download can outlast this component. Both callbacks look through the handle first and do
  // nothing when it reads null.
  Reflect::Handle<ResourceComponent> self(this);
  DownloadComponent::Callbacks callbacks;
  callbacks.failure = [self, fail](int, const std::string& error) {
    if (self.Get() != nullptr) fail(error);
  };
  callbacks.success = [self, fail, frame, uri, part, figures, key = *key, expected, folder, success](int,
                                                                                                     std::int64_t) {
    ResourceComponent* owner = self.Get();
    if (owner == nullptr) return;
    owner->worker_->Post([owner, fail, frame, uri, part, figures, key, expected, folder, success] {
      std::shared_ptr<const VersionList> list;
      std::string error;
      try {
        // The order matters: the length and hash figures, the signature and the version are all
        // checked before the write. A failure at any of them leaves the previously stored list in
        // place.
        Reflect::Bytes text = VersionList::Unpack(FileBytes::Read(part), figures, uri);
        list = std::make_shared<const VersionList>(VersionList::Parse(text, uri, &key));
        if (list->InternalResourceVersion() != expected)
          throw ResourceError(uri + ": the version list is of internal resource version " +
                              std::to_string(list->InternalResourceVersion()) + ", " + std::to_string(expected) +
                              " was asked for");
        Engine::AtomicFile::Write(folder.VersionListPath(), text);
      } catch (const std::exception& e) {
        error = e.what();
      }
      std::error_code ignored;
      fs::remove(part, ignored);
      return [owner, fail, frame, uri, list, error, folder, success] {
        if (!error.empty()) return fail(error);
        // The new list takes over only in the frame step, after it was written to disk. ready_
        // goes back to false because located_ still describes the old list, so CheckResources has
        // to follow.
        owner->Later(frame, [owner, uri, list, folder, success] {
          owner->list_ = list;
          owner->ready_ = false;
          call(success, folder.VersionListPath().string(), uri);
        });
      };
    });
  };
  downloads->AddDownload(part.string(), uri, std::move(callbacks));
}

void ResourceComponent::CheckResources(CheckResourcesCompleteCallback complete, ErrorCallback failure) {
  RequireMode(ResourceMode::Updatable, "CheckResources");
  const long frame = Engine::Time::frameCount();
  auto fail = [this, frame, failure](const std::string& error) {
    Later(frame, [failure, error] {
      if (failure)
        call(failure, error);
      else
        Engine::Debug::LogError("Can not check resources: " + error);
    });
  };
  // After a NeedUpdate result list_ may still be an older list; checking against that one would
  // delete files which the current version needs.
  if (!list_ || !checkedVersion_ || list_->InternalResourceVersion() != *checkedVersion_)
    return fail("the version list is not current: check (and update) the version list first");
  // The check deletes files from the folder that a running update writes to, so the two must not
  // overlap.
  if (IsUpdating()) return fail("the resources are being updated");
  std::string packError;
  std::shared_ptr<const PackReader> pack = OpenPack(packError);
  if (!packError.empty()) Engine::Debug::LogWarning("The pack is not used: " + packError);
  // Loads and updates are refused until the result is in. If the check fails ready_ stays false,
  // and CheckResources has to be called again.
  ready_ = false;
  worker_->Post([this, frame, list = list_, pack, folder = ReadWriteResources(ReadWritePath()), complete, fail] {
    auto result = std::make_shared<CheckResult>();
    std::string error;
    try {
      *result = check(*list, pack.get(), folder);
    } catch (const std::exception& e) {
      error = e.what();
    }
    return [this, frame, result, error, complete, fail] {
      if (!error.empty()) return fail(error);
      Later(frame, [this, result, complete] {
        // The locations, the out-of-date list and ready_ change together in one step, so no load
        // or update sees half of a result.
        located_.clear();
        for (const auto& [name, where] : result->located)
          located_.emplace(name, where == 0 ? Location::Pack : Location::ReadWrite);
        outOfDate_ = result->outOfDate;
        ready_ = true;
        call(complete, !outOfDate_.empty(), result->removed, static_cast<int>(outOfDate_.size()), result->totalLength,
             result->totalZipLength);
      });
    };
  });
}

void ResourceComponent::UpdateResources(UpdateResourcesCompleteCallback complete) {
  RequireMode(ResourceMode::Updatable, "UpdateResources");
  const long frame = Engine::Time::frameCount();
  auto finish = [this, frame, complete](bool allSucceeded) {
    Later(frame, [complete, allSucceeded] { call(complete, allSucceeded); });
  };
  // Both refusals log an error and also report false to the callback, in a later frame. Nothing
  // out of date counts as success and starts no updater.
  if (!ready_ || IsUpdating()) {
    Engine::Debug::LogError(ready_ ? "Can not update resources: they are being updated already."
                                   : "Can not update resources: check the resources first.");
    return finish(false);
  }
  if (outOfDate_.empty()) return finish(true);
  ResourceUpdater::Hooks hooks;
  hooks.fire = [this](Reflect::Ref<GameEventArgs> e) { Fire(std::move(e)); };
  // Called for a resource that has been stored: it moves from outOfDate_ to located_, so its
  // assets can load before the whole update is over. Those that failed stay in outOfDate_, and
  // another UpdateResources call tries them again.
  hooks.stored = [this](const ResourceInfo& info) {
    located_[info.name] = Location::ReadWrite;
    std::erase_if(outOfDate_, [&](const ResourceInfo& r) { return r.name == info.name; });
  };
  hooks.complete = finish;
  // Replaces the updater of an earlier run, which the IsUpdating test above has shown to be
  // finished.
  updater_ = std::make_unique<ResourceUpdater>(
      Reflect::Handle<DownloadComponent>(GameEntry::GetComponent<DownloadComponent>()), *worker_,
      ReadWriteResources(ReadWritePath()), m_UpdatePrefixUri, m_UpdateRetryCount, std::move(hooks));
  updater_->Start(outOfDate_);
}

// The names given here are what scenes and reflected callers use, so renaming one breaks them even
// if the C++ still compiles. The field m_ReadOnlyPath is the text as set, while the property
// ReadOnlyPath gives the path after the fallback for an empty one.
void ResourceComponent::Bind(Reflect::ClassBuilder<ResourceComponent>& b) {
  using Self = ResourceComponent;
  b.Field("m_ResourceMode", &Self::m_ResourceMode)
      .Field("m_ReadOnlyPath", &Self::m_ReadOnlyPath)
      .Field("m_ReadWritePath", &Self::m_ReadWritePath)
      .Field("m_EditorResourcePath", &Self::m_EditorResourcePath)
      .Field("m_UpdatePrefixUri", &Self::m_UpdatePrefixUri)
      .Field("m_UpdateRetryCount", &Self::m_UpdateRetryCount)
      .Property("ResourceMode", &Self::GetResourceMode)
      .Property("UpdatePrefixUri", &Self::UpdatePrefixUri, &Self::SetUpdatePrefixUri)
      .Property("ReadOnlyPath", &Self::ReadOnlyPath)
      .Property("ReadWritePath", &Self::ReadWritePath)
      .Property("InternalResourceVersion", &Self::InternalResourceVersion)
      .Property("UpdateWaitingCount", &Self::UpdateWaitingCount)
      .Method("UnloadAsset", &Self::UnloadAsset, {"asset"});
  // The wrapper gives reflected callers a userData parameter that may be left out, null by
  // default, and passes on a copy of it.
  b.Method(
      "LoadAsset",
      +[](Self* s, const std::string& assetName, LoadAssetSuccessCallback success, LoadAssetFailureCallback failure,
          const std::any& userData) { s->LoadAsset(assetName, std::move(success), std::move(failure), userData); },
      {"assetName", "loadAssetSuccessCallback", "loadAssetFailureCallback", {"userData", nullptr}});
}

}  // namespace Framework
