#pragma once
// HTTP transfers on libcurl's multi interface, for the web-request and download
// components. Nothing blocks: Add only queues, and Pump, called once a frame on
// the main thread, starts queued transfers up to the limit, moves every running
// one on by what the sockets have ready and finishes the completed ones. All
// handlers run inside Pump, never inside Add.
//
// Only http and https URLs are followed, redirects included. A reply whose
// status is outside 2xx fails with a message naming the status, and its body
// never reaches the handlers. A reply larger than maxReplySize, or one still
// going at the deadline, fails with a message that says so.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Framework {

class TransferQueue {
 public:
  struct Settings {
    // Seconds to wait for the connection (TCP and TLS).
    double connectTimeout = 10;
    // Seconds without a byte either way before a transfer fails; the clock
    // starts with the transfer. Not above 0: no limit.
    double stallTimeout = 30;
    // Seconds from the start to the last byte before a transfer fails,
    // however steadily the bytes come. Not above 0: no limit.
    double deadline = 0;
    // Reply body bytes a transfer may receive: one more aborts it (nothing
    // past the limit reaches the handlers). 0: no limit.
    std::int64_t maxReplySize = 0;
    // Transfers running at once; the others wait in order.
    int maxRunning = 8;
    // A PEM file of the certificate authorities to trust; empty: the system's.
    std::string caFile;
  };

  struct Request {
    std::string url;
    // Set: a POST of these bytes; unset: a GET.
    std::optional<std::string> body;
    std::string contentType;
    // Above 0: asks for the bytes from this offset on.
    std::int64_t resumeFrom = 0;
  };

  struct Handlers {
    std::function<void()> started;
    // Before the first byte of a 2xx reply: its status and, for a partial
    // reply (206), the offset it starts at (-1 when the server did not say).
    // A text refuses the reply: the transfer fails with it.
    std::function<std::string(long status, std::int64_t rangeStart)> accepted;
    // A text aborts the transfer: it fails with it.
    std::function<std::string(const char* data, std::size_t size)> received;
    // An empty error: success. The status of the last reply, 0 without one.
    std::function<void(const std::string& error, long status)> finished;
  };

  explicit TransferQueue(Settings settings);
  ~TransferQueue();
  TransferQueue(const TransferQueue&) = delete;
  TransferQueue& operator=(const TransferQueue&) = delete;

  Settings& settings() { return settings_; }

  // The transfer's id, from 1.
  int Add(Request request, Handlers handlers);
  // A removed transfer calls no more handlers. False for an unknown id.
  bool Remove(int id);
  void RemoveAll();

  void Pump();

  int WaitingCount() const;
  int RunningCount() const;

 private:
  struct Transfer;
  struct State;

  void StartWaiting();
  void Start(std::unique_ptr<Transfer> transfer);
  void FinishCompleted();
  void FailOverdue();
  void Finish(Transfer* transfer, const std::string& error, long status = 0);

  Settings settings_;
  std::unique_ptr<State> state_;
  int nextId_ = 1;
};

}  // namespace Framework
