#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (port 0) for tests of web requests and
// downloads: each connection gets its own thread, the test's handler answers
// it, and a reply can be paced or stall part way, which is what those tests
// need to control. One request per connection.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/HttpReply.h"
#include "support/HttpRequest.h"

namespace TestSupport {

class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();

  int Port() const { return port_; }
  // Body bytes handed to the sockets so far, by every connection.
  std::size_t BodyBytesSent() const { return bodySent_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // False once the server stops or after `timeout` (negative: none).
  bool WaitFor(int fd, short events, int timeoutMs = -1) const;

  // False when the server stops first; a negative time waits for that.
  bool Pause(int ms) const;

  void Accept();
  void Serve(int client);
  std::optional<HttpRequest> Read(int client) const;
  bool Receive(int client, std::string& into) const;
  bool Send(int client, const std::string& bytes) const;

  Handler handler_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptor_;
  std::atomic<std::size_t> bodySent_{0};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};


}  // namespace TestSupport
