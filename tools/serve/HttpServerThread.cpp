#include "HttpServerThread.h"

namespace GameTool {

HttpServerThread::~HttpServerThread() { Stop(); }

void HttpServerThread::Start() {
  ended_ = false;
  thread_ = std::thread([this] {
    server_.listen_after_bind();
    ended_ = true;
  });
  // A loop that failed at once never runs; waiting for it must not hang.
  while (!server_.is_running() && !ended_) std::this_thread::yield();
}

void HttpServerThread::Stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

}  // namespace GameTool
