#pragma once
// A port on 127.0.0.1 that never completes a connection: its accept queue is
// kept full, so the kernel drops new connection attempts and only a client's
// connect timeout ends them.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace FrameworkTest {

class UnansweredPort {
 public:
  UnansweredPort() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listen_, 0) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    for (int& fill : fillers_) {
      fill = ::socket(AF_INET, SOCK_STREAM, 0);
      ::fcntl(fill, F_SETFL, O_NONBLOCK);
      (void)::connect(fill, reinterpret_cast<sockaddr*>(&address), size);
    }
  }
  ~UnansweredPort() {
    for (int fill : fillers_) ::close(fill);
    ::close(listen_);
  }
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  int Port() const { return port_; }

 private:
  int listen_ = -1;
  int fillers_[2] = {-1, -1};
  int port_ = 0;
};

}  // namespace FrameworkTest
