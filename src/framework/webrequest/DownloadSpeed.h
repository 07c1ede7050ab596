#pragma once
// Bytes per second over a sliding window of the most recent samples: the
// bytes counted in the last `window` seconds divided by the window, so the
// figure rises over the first window and falls to 0 a window after the last
// byte. Times are seconds on any steady clock.
#include <cstdint>
#include <deque>
#include <utility>

namespace Framework {

class DownloadSpeed {
 public:
  explicit DownloadSpeed(double window = 1.0) : window_(window) {}

  void Add(double now, std::int64_t bytes);
  double BytesPerSecond(double now);

 private:
  void Forget(double now);

  double window_;
  std::deque<std::pair<double, std::int64_t>> samples_;
  std::int64_t total_ = 0;
};

}  // namespace Framework
