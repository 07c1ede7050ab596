/*
 * Runs HTTP transfers on one libcurl multi handle, without threads of its own. Add puts a transfer
 * in the waiting list; Pump moves it to the running map, drives libcurl, and ends it through
 * Finish when it completes, fails or runs out of time. During a transfer libcurl calls the static
 * functions of Transfer, which record activity, check the status and pass body bytes to the
 * caller's handlers. Reasons for stopping are stored in the Transfer and turned into an error text
 * once libcurl reports the end. Progress depends on Pump being called regularly.
 */
#include "framework/webrequest/TransferQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"

namespace Framework {
namespace {

using Clock = std::chrono::steady_clock;

void initCurl() {
  // A static initialiser runs once per process, so further queues reuse the first result.
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK)
    Engine::Debug::LogError(std::string("libcurl initialisation failed: ") + curl_easy_strerror(result));
}

bool isSuccess(long status) { return status >= 200 && status <= 299; }

std::string httpStatusError(long status, const std::string& url) {
  return "HTTP status " + std::to_string(status) + " from " + url;
}

std::string seconds(double value) {
  char text[32];
  // "%g" drops needless zeros: 30.0 becomes "30" and 2.5 stays "2.5".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// "Content-Range: bytes 100-199/200" gives 100.
std::int64_t contentRangeStart(std::string_view line) {
  constexpr std::string_view name = "content-range:";
  if (line.size() < name.size()) return -1;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return -1;
  std::size_t bytes = line.find("bytes", name.size());
  if (bytes == std::string_view::npos) return -1;
  std::string digits(line.substr(bytes + 5));
  char* end = nullptr;
  long long start = std::strtoll(digits.c_str(), &end, 10);
  return end != digits.c_str() && *end == '-' ? start : -1;
}

// A handler runs inside libcurl's callbacks, which must not be unwound.
template <class Fn>
std::string guarded(Fn&& fn) {
  try {
    return fn();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// One request with its libcurl handle. libcurl is given raw pointers to this object and its error
// buffer, so it must stay at one address while the handle lives; moving the unique_ptr from the
// waiting list to the running map keeps that address.
struct TransferQueue::Transfer {
  int id = 0;
  Request request;
  Handlers handlers;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Clock::time_point startedAt;
  Clock::time_point lastActivity;
  curl_off_t bytesSeen = 0;
  std::int64_t maxReplySize = 0;
  std::int64_t bodyReceived = 0;
  bool accepted = false;
  // Set when a body arrives under a status outside 200 to 299. That body is dropped, and the
  // status becomes the error in FinishCompleted.
  long refusedStatus = 0;
  std::string abortError;
  std::int64_t rangeStart = -1;

  ~Transfer() {
    // The handle goes first because it still refers to the header list, the error buffer and the
    // request body.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }

  std::string Accept(long status) {
    // Marked before the handler runs, so it is asked once per transfer: at the first body bytes,
    // or from FinishCompleted when there is no body. A 206 without a readable Content-Range passes
    // -1 as its start; other statuses pass 0.
    accepted = true;
    if (!handlers.accepted) return {};
    return guarded([&] { return handlers.accepted(status, status == 206 ? rangeStart : 0); });
  }

  static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    t->lastActivity = Clock::now();
    if (!t->accepted) {
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      if (!isSuccess(status)) {
        t->refusedStatus = status;
        // Returning this makes libcurl stop with a write error; the true reason has to be stored
        // beforehand, since libcurl cannot know it.
        return CURL_WRITEFUNC_ERROR;
      }
      t->abortError = t->Accept(status);
      if (!t->abortError.empty()) return CURL_WRITEFUNC_ERROR;
    }
    t->bodyReceived += static_cast<std::int64_t>(bytes);
    // Checked before the bytes are handed on: with a limit of 1000 and 900 received, a chunk of
    // 200 makes 1100 and is not delivered. A limit of 0 switches the check off.
    if (t->maxReplySize > 0 && t->bodyReceived > t->maxReplySize) {
      t->abortError = "reply from " + t->request.url + " is larger than the limit of " +
                      std::to_string(t->maxReplySize) + " bytes";
      return CURL_WRITEFUNC_ERROR;
    }
    if (t->handlers.received) {
      t->abortError = guarded([&] { return t->handlers.received(data, bytes); });
      if (!t->abortError.empty()) return CURL_WRITEFUNC_ERROR;
    }
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // Each reply of a redirect chain starts with its status line.
    if (line.starts_with("HTTP/")) t->rangeStart = -1;
    if (std::int64_t start = contentRangeStart(line); start >= 0) t->rangeStart = start;
    // libcurl treats any other count as a failure and ends the transfer.
    return size * count;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* t = static_cast<Transfer*>(user);
    // libcurl also calls this while nothing moves, so only a changed total counts as activity.
    // Including uploaded bytes keeps a long upload from looking stalled.
    if (downloaded + uploaded != t->bytesSeen) {
      t->bytesSeen = downloaded + uploaded;
      t->lastActivity = Clock::now();
    }
    return 0;
  }
};

struct TransferQueue::State {
  CURLM* multi = nullptr;
  std::deque<std::unique_ptr<Transfer>> waiting;
  std::map<int, std::unique_ptr<Transfer>> running;

  ~State() {
    // Easy handles leave the multi handle before they are cleaned up, and the multi handle is
    // cleaned up last. Waiting transfers have no easy handle yet.
    for (auto& [id, t] : running) curl_multi_remove_handle(multi, t->easy);
    running.clear();
    if (multi != nullptr) curl_multi_cleanup(multi);
  }
};

TransferQueue::TransferQueue(Settings settings) : settings_(std::move(settings)), state_(std::make_unique<State>()) {
  initCurl();
  state_->multi = curl_multi_init();
}

TransferQueue::~TransferQueue() = default;

int TransferQueue::Add(Request request, Handlers handlers) {
  auto t = std::make_unique<Transfer>();
  // Ids count upwards and are not reused when a transfer ends, so an old id does not hit a newer
  // transfer.
  t->id = nextId_++;
  t->request = std::move(request);
  t->handlers = std::move(handlers);
  int id = t->id;
  state_->waiting.push_back(std::move(t));
  return id;
}

bool TransferQueue::Remove(int id) {
  auto& waiting = state_->waiting;
  auto w = std::find_if(waiting.begin(), waiting.end(), [id](const auto& t) { return t->id == id; });
  if (w != waiting.end()) {
    waiting.erase(w);
    return true;
  }
  auto r = state_->running.find(id);
  if (r == state_->running.end()) return false;
  // Erasing the entry destroys the transfer together with its handlers, so `finished` is not
  // called for a removed one.
  curl_multi_remove_handle(state_->multi, r->second->easy);
  state_->running.erase(r);
  return true;
}

void TransferQueue::RemoveAll() {
  state_->waiting.clear();
  for (auto& [id, t] : state_->running) curl_multi_remove_handle(state_->multi, t->easy);
  state_->running.clear();
}

int TransferQueue::WaitingCount() const { return static_cast<int>(state_->waiting.size()); }

int TransferQueue::RunningCount() const { return static_cast<int>(state_->running.size()); }

void TransferQueue::Pump() {
  // Completed transfers are finished before the overdue check, so one that ended in this very step
  // is not failed for being late. The second StartWaiting fills the places both have freed.
  StartWaiting();
  int stillRunning = 0;
  curl_multi_perform(state_->multi, &stillRunning);
  FinishCompleted();
  FailOverdue();
  StartWaiting();
}

void TransferQueue::StartWaiting() {
  // A setting of 0 or less still lets one transfer run; otherwise the queue would stand still.
  while (!state_->waiting.empty() && RunningCount() < std::max(1, settings_.maxRunning)) {
    std::unique_ptr<Transfer> t = std::move(state_->waiting.front());
    state_->waiting.pop_front();
    Start(std::move(t));
  }
}

void TransferQueue::Start(std::unique_ptr<Transfer> owned) {
  Transfer* t = owned.get();
  t->easy = curl_easy_init();
  t->startedAt = t->lastActivity = Clock::now();
  t->maxReplySize = settings_.maxReplySize;
  // Entered in the map before anything can fail, because Finish looks the transfer up there.
  state_->running.emplace(t->id, std::move(owned));
  if (t->easy == nullptr) {
    Finish(t, "cannot start a transfer to " + t->request.url);
    return;
  }
  CURL* e = t->easy;
  const Request& r = t->request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // Lets FinishCompleted get from libcurl's handle back to this object.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // URLs come from servers and scripts: never let one reach local files or other protocols.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "game-client");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Seconds to whole milliseconds: 10 becomes 10000, 0.5 becomes 500.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout * 1000));
  if (!settings_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t);
  // Progress calls are off by default in libcurl; without this OnProgress would not run.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  if (r.body) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets a body contain zero bytes. POSTFIELDS keeps a pointer instead of
    // copying, which holds because the body lives in the transfer's own request.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body->size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body->data());
    if (!r.contentType.empty()) t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
    // Waiting for "100 Continue" costs a round trip for nothing.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  }
  // A range rather than a resume: a server that sends the whole file instead is
  // the caller's to handle, not an error.
  const std::string range = std::to_string(r.resumeFrom) + "-";
  if (r.resumeFrom > 0) curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());

  if (CURLMcode added = curl_multi_add_handle(state_->multi, e); added != CURLM_OK) {
    Finish(t, std::string("cannot start a transfer: ") + curl_multi_strerror(added) + " (" + r.url + ")");
    return;
  }
  if (t->handlers.started) t->handlers.started();
}

void TransferQueue::FinishCompleted() {
  // Ids are gathered first, since libcurl's messages do not survive removing their handle, which
  // Finish does.
  std::vector<std::pair<int, CURLcode>> done;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(state_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (t != nullptr) done.emplace_back(t->id, msg->data.result);
  }
  // A handler may remove or add transfers, so each one is looked up again.
  for (const auto& [id, result] : done) {
    auto it = state_->running.find(id);
    if (it == state_->running.end()) continue;
    Transfer* t = it->second.get();
    const std::string& url = t->request.url;
    std::string error;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // The order matters: a refused status and a handler's abort both reach libcurl as a plain
    // write error, so the stored reasons are asked before `result`.
    if (t->refusedStatus != 0) {
      error = httpStatusError(t->refusedStatus, url);
    } else if (!t->abortError.empty()) {
      error = t->abortError;
    } else if (result != CURLE_OK) {
      error = std::string(t->errorBuffer[0] != '\0' ? t->errorBuffer : curl_easy_strerror(result)) + " (" + url + ")";
    } else {
      if (!isSuccess(status)) error = httpStatusError(status, url);
      // A reply without a body never met the write callback.
      else if (!t->accepted)
        error = t->Accept(status);
    }
    Finish(t, error, status);
  }
}

void TransferQueue::FailOverdue() {
  const Clock::time_point now = Clock::now();
  const auto stall = std::chrono::duration<double>(settings_.stallTimeout);
  const auto deadline = std::chrono::duration<double>(settings_.deadline);
  std::vector<std::pair<int, std::string>> overdue;
  for (const auto& [id, t] : state_->running) {
    // A limit of 0 or less is off. The deadline runs from the start; the stall time runs from the
    // last activity, which Start sets too, so a connection that brings nothing counts as stalled.
    if (settings_.deadline > 0 && now - t->startedAt > deadline)
      overdue.emplace_back(id, "not finished within the deadline of " + seconds(settings_.deadline) + " s from " +
                                   t->request.url);
    else if (settings_.stallTimeout > 0 && now - t->lastActivity > stall)
      overdue.emplace_back(id, "no data for " + seconds(settings_.stallTimeout) + " s from " + t->request.url);
  }
  // Finish erases from the running map, so it cannot be called while looping over it. A handler
  // may also have removed a later id, hence the new lookup.
  for (const auto& [id, error] : overdue) {
    auto it = state_->running.find(id);
    if (it != state_->running.end()) Finish(it->second.get(), error);
  }
}

void TransferQueue::Finish(Transfer* t, const std::string& error, long status) {
  auto it = state_->running.find(t->id);
  // Taking ownership and erasing the entry first lets the handler add or remove transfers freely,
  // and its place already counts as free. `t` stays valid until this function returns. An empty
  // error means success.
  std::unique_ptr<Transfer> owned = std::move(it->second);
  state_->running.erase(it);
  if (owned->easy != nullptr) curl_multi_remove_handle(state_->multi, owned->easy);
  if (!owned->handlers.finished) return;
  try {
    owned->handlers.finished(error, status);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

}  // namespace Framework
