/*
 * Runs file downloads on a TransferQueue and turns its handlers into the caller's callbacks.
 * AddDownload makes one Active record per download, shared by the queue's handlers and the
 * `active_` map; the handlers open the file, append bytes and close it. Pump, run once per frame
 * step, hands the current settings to the queue, lets it work, then reports progress for records
 * whose length moved. A record's presence in `active_` is what still entitles it to progress
 * updates.
 */
#include "framework/webrequest/DownloadComponent.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t existingLength(const std::string& path) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

template <class Fn, class... A>
void call(const Fn& fn, A&&... args) {
  // Empty callbacks are skipped, and a standard exception from one is logged here so that the rest
  // of the pump goes on.
  if (!fn) return;
  try {
    fn(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

}  // namespace

struct DownloadComponent::Active {
  int serialId = 0;
  std::string path;
  Callbacks callbacks;
  std::FILE* file = nullptr;
  std::int64_t resumeFrom = 0;
  std::int64_t length = 0;
  std::int64_t reported = 0;
  bool overlong = false;  // the server sent more than the file may hold: nothing of it is kept

  ~Active() { Close(); }

  std::string Open(long status, std::int64_t rangeStart) {
    // 206 means the server sends just the requested part. With 100 bytes on disk, a 206 starting
    // at 100 appends and counts on from 100; a 200 carries the whole file, so "wb" empties the old
    // one and counting starts at 0.
    const bool append = status == 206;
    std::error_code ec;
    if (append && rangeStart != resumeFrom) {
      // What is there cannot be continued by this server; the next download starts over.
      fs::remove(path, ec);
      return path + ": the server sent the bytes from " + std::to_string(rangeStart) + ", those from " +
             std::to_string(resumeFrom) + " were asked for";
    }
    const fs::path folder = fs::path(path).parent_path();
    // Its own error says why (a read-only or full disk); fopen's would only say the folder is missing.
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec)
      return "cannot write " + path + ": " + ec.message();
    file = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (file == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
    length = append ? resumeFrom : 0;
    return {};
  }

  // False when a write failed.
  bool Close() {
    if (file == nullptr) return true;
    // fclose writes out what stdio still buffers, so a full disk may show up only here. Clearing
    // `file` makes a second Close, such as the destructor's, harmless.
    bool ok = std::fclose(file) == 0;
    file = nullptr;
    return ok;
  }
};

DownloadComponent::DownloadComponent() : queue_(std::make_unique<TransferQueue>(TransferQueue::Settings{})) {}

DownloadComponent::~DownloadComponent() = default;

void DownloadComponent::Awake() {
  GameFrameworkComponent::Awake();
  pumpStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Downloads,
                                          "Framework.DownloadComponent", [this] { Pump(); });
}

void DownloadComponent::OnDestroy() {
  // The step's function holds `this`, so it is dropped before the rest is torn down.
  pumpStep_.Reset();
  RemoveAllDownloads();
  GameFrameworkComponent::OnDestroy();
}

int DownloadComponent::AddDownload(std::string downloadPath, std::string downloadUri, Callbacks callbacks,
                                   std::int64_t maxLength) {
  auto active = std::make_shared<Active>();
  active->path = std::move(downloadPath);
  active->callbacks = std::move(callbacks);
  active->resumeFrom = existingLength(active->path);

  TransferQueue::Handlers handlers;
  handlers.started = [active] { call(active->callbacks.start, active->serialId, active->resumeFrom); };
  handlers.accepted = [active](long status, std::int64_t rangeStart) { return active->Open(status, rangeStart); };
  handlers.received = [this, active, maxLength](const char* data, std::size_t size) -> std::string {
    // `length` includes the bytes kept from an earlier attempt. With a limit of 1000 and 900 in
    // the file, a chunk of 200 is refused before any of it is written.
    if (maxLength > 0 && active->length + static_cast<std::int64_t>(size) > maxLength) {
      active->overlong = true;
      return active->path + " grows past the " + std::to_string(maxLength) + " bytes it should have";
    }
    if (std::fwrite(data, 1, size, active->file) != size)
      return "cannot write " + active->path + ": " + std::strerror(errno);
    active->length += static_cast<std::int64_t>(size);
    Received(static_cast<std::int64_t>(size));
    return {};
  };
  handlers.finished = [this, active](const std::string& error, long status) {
    // Taken out before the caller's callbacks run, so removing this id from inside one returns
    // false and Pump reports no further progress for it.
    active_.erase(active->serialId);
    std::string failure = error;
    if (!active->Close() && failure.empty()) failure = "cannot write " + active->path + ": " + std::strerror(errno);
    // 416 says the requested range lies outside the server's file, for example when 500 bytes
    // exist here and the server's file has 500 or fewer. Keeping the file would bring the same
    // answer next time.
    if (status == 416 || active->overlong) {
      std::error_code ec;
      fs::remove(active->path, ec);
    }
    if (!failure.empty()) {
      call(active->callbacks.failure, active->serialId, failure);
      return;
    }
    // The last bytes are reported before the end, even within one frame.
    if (active->length != active->reported) call(active->callbacks.update, active->serialId, active->length);
    call(active->callbacks.success, active->serialId, active->length);
  };
  TransferQueue::Request request;
  request.url = std::move(downloadUri);
  request.resumeFrom = active->resumeFrom;
  // The handlers read `serialId` from the record, which is set only now; that works because Add
  // just queues and the first handler runs in a later Pump.
  active->serialId = queue_->Add(std::move(request), std::move(handlers));
  active->length = active->resumeFrom;
  active->reported = active->resumeFrom;
  active_.emplace(active->serialId, active);
  return active->serialId;
}

bool DownloadComponent::RemoveDownload(int serialId) {
  // Dropping the queue's handlers as well releases the record, whose destructor closes the file.
  // Returns false for an id that is unknown or already finished.
  active_.erase(serialId);
  return queue_->Remove(serialId);
}

void DownloadComponent::RemoveAllDownloads() {
  active_.clear();
  queue_->RemoveAll();
}

void DownloadComponent::Received(std::int64_t bytes) { speed_.Add(now(), bytes); }

void DownloadComponent::Pump() {
  TransferQueue::Settings& settings = queue_->settings();
  // Copied every time, so changed fields take effect on the next step. The stall timeout also
  // reaches running transfers; the connect timeout and CA file are read when a transfer starts.
  settings.maxRunning = m_DownloadAgentCount;
  settings.stallTimeout = m_Timeout;
  settings.connectTimeout = m_ConnectTimeout;
  settings.caFile = m_CaFile;
  queue_->Pump();
  // Copied first: an update callback may add or remove downloads.
  std::vector<std::shared_ptr<Active>> moved;
  for (const auto& [id, active] : active_)
    if (active->length != active->reported) moved.push_back(active);
  for (const auto& active : moved) {
    active->reported = active->length;
    // An earlier callback in this loop may have removed this download.
    if (active_.count(active->serialId) != 0) call(active->callbacks.update, active->serialId, active->length);
  }
  // Computed even when nothing arrived, so the figure can fall back to 0.
  currentSpeed_ = static_cast<float>(speed_.BytesPerSecond(now()));
}

void DownloadComponent::Bind(Reflect::ClassBuilder<DownloadComponent>& b) {
  using Self = DownloadComponent;
  b.Field("m_DownloadAgentCount", &Self::m_DownloadAgentCount)
      .Field("m_Timeout", &Self::m_Timeout)
      .Field("m_ConnectTimeout", &Self::m_ConnectTimeout)
      .Field("m_CaFile", &Self::m_CaFile)
      .Property("CurrentSpeed", &Self::CurrentSpeed)
      .Property("WaitingCount", &Self::WaitingCount)
      .Property("WorkingCount", &Self::WorkingCount)
      .Method("RemoveDownload", &Self::RemoveDownload, {"serialId"})
      .Method("RemoveAllDownloads", &Self::RemoveAllDownloads);
}

}  // namespace Framework
