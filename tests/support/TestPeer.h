#pragma once
// The server end of a channel under test: a listening socket on 127.0.0.1 with
// a free port, one accepted connection, raw bytes written and read exactly as
// the test says. Every wait gives up after five seconds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestSupport {

class TestPeer {
 public:
  TestPeer();
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  int Port() const { return port_; }
  // Waits for the channel's connection.
  bool Accept();
  // One write each; a short pause after it lets the receiver see it alone.
  void Write(const std::vector<std::uint8_t>& bytes);
  void WriteAlone(const std::vector<std::uint8_t>& bytes);
  // Writes from `bytes` what the connection takes until it has taken them all,
  // fails, or takes nothing for a fifth of a second; returns how many it took.
  std::size_t WriteUntilStalled(const std::vector<std::uint8_t>& bytes);
  // Exactly `count` bytes, or what came before the timeout or end of stream.
  std::vector<std::uint8_t> Read(std::size_t count);
  // True when the channel closed its end.
  bool SeesEndOfStream();
  // Closes the accepted connection.
  void Hangup();
  // Closes it with a reset instead of an end of stream.
  void Reset();

 private:
  static bool WaitReadable(int fd);

  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
};

}  // namespace TestSupport
