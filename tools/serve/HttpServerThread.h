#pragma once
// An httplib server's accept loop on a thread of its own. Start returns only
// once the loop runs: httplib's stop does nothing before then, so a stop that
// came sooner would leave the thread waiting for connections for ever.
#include <httplib.h>

#include <atomic>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

namespace GameTool {

class HttpServerThread {
 public:
  // How long a connection may wait for its next request, the first one
  // included: a client that connects before its request is ready must get an
  // answer. A stop ends the waits at once.
  static constexpr time_t kIdleSeconds = 5;

  // The server must outlive this object.
  explicit HttpServerThread(httplib::Server& server) : server_(server) {}
  // Stops.
  ~HttpServerThread();
  HttpServerThread(const HttpServerThread&) = delete;
  HttpServerThread& operator=(const HttpServerThread&) = delete;

  // Binds `host`:`port` (0: any free port), starts the loop and returns the
  // bound port. Throws std::runtime_error naming `serverName` and the address
  // when it cannot listen.
  int Start(const std::string& host, int port, std::string_view serverName);
  // Closes the listening socket and every connection, idle ones included,
  // and waits for the loop to end.
  void Stop();

 private:
  httplib::Server& server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> ended_ = false;
};

}  // namespace GameTool
