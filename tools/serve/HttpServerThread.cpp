#include "HttpServerThread.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace GameTool {
namespace {

int localPort(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// httplib lets an idle connection wait out its keep-alive time even once the
// server stops. Shutting down every connection accepted on `port` ends those
// waits at once: the connected sockets whose own end is that port.
void shutDownConnectionsOn(int port) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = 0;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || localPort(local) != port) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0) shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace

HttpServerThread::~HttpServerThread() { Stop(); }

int HttpServerThread::Start(const std::string& host, int port, std::string_view serverName) {
  server_.set_keep_alive_timeout(kIdleSeconds);
  int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (bound <= 0)
    throw std::runtime_error("the " + std::string(serverName) + " cannot listen on " + host + ":" +
                             std::to_string(port));
  port_ = bound;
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
  shutDownConnectionsOn(port_);
  thread_.join();
}

}  // namespace GameTool
