/*
 * Plays the server side of one TCP connection with blocking calls on the test's own thread. The
 * constructor listens on a port chosen by the system, and Accept must succeed before bytes are
 * read or written. Reads wait through a shared poll helper, so a silent client makes them return
 * instead of hanging the test.
 */
#include "support/TestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace TestSupport {

bool TestPeer::WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  // A closed or broken connection also makes poll return 1; the recv that follows tells these
  // cases apart.
  return poll(&p, 1, 5000) == 1;
}

TestPeer::TestPeer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("test peer: cannot listen on 127.0.0.1");
  port_ = ntohs(address.sin_port);
}

TestPeer::~TestPeer() {
  Hangup();
  if (listener_ >= 0) close(listener_);
}

bool TestPeer::Accept() {
  if (!WaitReadable(listener_)) return false;
  connection_ = accept(listener_, nullptr, nullptr);
  int on = 1;
  // Without this, small writes could be held back and merged, and the receiver would not see them
  // one by one.
  setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return connection_ >= 0;
}

void TestPeer::Write(const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("test peer: send failed");
    sent += static_cast<std::size_t>(n);
  }
}

void TestPeer::WriteAlone(const std::vector<std::uint8_t>& bytes) {
  Write(bytes);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::vector<std::uint8_t> TestPeer::Read(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::size_t got = 0;
  while (got < count && WaitReadable(connection_)) {
    ssize_t n = recv(connection_, bytes.data() + got, count - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Cut to what arrived, so a short result shows the caller a timeout or a closed connection.
  bytes.resize(got);
  return bytes;
}

bool TestPeer::SeesEndOfStream() {
  std::uint8_t byte = 0;
  // recv gives 0 only for an orderly close; a reset gives -1 and a pending byte gives 1, and both
  // return false.
  return WaitReadable(connection_) && recv(connection_, &byte, 1, 0) == 0;
}

std::size_t TestPeer::WriteUntilStalled(const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  pollfd p{connection_, POLLOUT, 0};
  while (sent < bytes.size() && poll(&p, 1, 200) == 1 && (p.revents & POLLOUT) != 0) {
    // MSG_DONTWAIT keeps a large send from blocking once the buffers are full, so the poll above
    // can notice the stall.
    ssize_t n = send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    if (n > 0) sent += static_cast<std::size_t>(n);
  }
  return sent;
}

void TestPeer::Reset() {
  // Lingering for zero seconds makes close drop unsent data and send a reset.
  linger abort{1, 0};
  if (connection_ >= 0) setsockopt(connection_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  Hangup();
}

void TestPeer::Hangup() {
  if (connection_ >= 0) close(connection_);
  // Cleared so that a second Hangup, such as the destructor's, does not close a reused descriptor
  // number.
  connection_ = -1;
}

}  // namespace TestSupport
