#pragma once
// What the test server answers, and how it paces or stalls the body.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

struct HttpReply {
  int status = 200;
  std::string body{};
  std::vector<std::pair<std::string, std::string>> headers{};
  // The body goes out in pieces of `chunk` bytes (0: at once), `pause` apart.
  std::size_t chunk = 0;
  std::chrono::milliseconds pause{0};
  // After this many bytes of the body the server sends nothing more until it stops.
  std::optional<std::size_t> stallAfter{};
};

}  // namespace TestSupport
