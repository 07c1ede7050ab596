#pragma once
// The thread on which every socket of a network component is read and
// written. Work posted from the main thread runs in the order it was posted.
#include <functional>
#include <memory>

namespace asio {
class io_context;
}

namespace Framework {

class NetworkThread {
 public:
  NetworkThread();
  // Abandons work still queued and joins the thread.
  ~NetworkThread();
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  asio::io_context& Context();
  void Post(std::function<void()> work);
  // Runs `work` on the network thread after everything posted before it, and
  // returns when it has run.
  void PostAndWait(std::function<void()> work);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Framework
