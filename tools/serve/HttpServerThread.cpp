#include "HttpServerThread.h"

#include <stdexcept>

namespace GameTool {

HttpServerThread::~HttpServerThread() { Stop(); }

int HttpServerThread::Start(const std::string& host, int port, std::string_view serverName) {
  int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (bound <= 0)
    throw std::runtime_error("the " + std::string(serverName) + " cannot listen on " + host + ":" +
                             std::to_string(port));
  ended_ = false;
  thread_ = std::thread([this] {
    server_.listen_after_bind();
    ended_ = true;
  });
  // A loop that failed at once never runs; waiting for it must not hang.
  while (!server_.is_running() && !ended_) std::this_thread::yield();
  return bound;
}

void HttpServerThread::Stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

}  // namespace GameTool
