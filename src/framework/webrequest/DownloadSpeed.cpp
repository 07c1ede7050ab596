/*
 * Keeps timestamped byte counts, oldest first, with a running total; both calls first drop samples
 * a full window old, which relies on times that do not go backwards.
 */
#include "framework/webrequest/DownloadSpeed.h"

namespace Framework {

void DownloadSpeed::Add(double now, std::int64_t bytes) {
  if (bytes <= 0) return;
  Forget(now);
  if (!samples_.empty() && samples_.back().first == now)
    samples_.back().second += bytes;
  else
    samples_.emplace_back(now, bytes);
  total_ += bytes;
}

double DownloadSpeed::BytesPerSecond(double now) {
  Forget(now);
  return static_cast<double>(total_) / window_;
}

void DownloadSpeed::Forget(double now) {
  while (!samples_.empty() && samples_.front().first <= now - window_) {
    total_ -= samples_.front().second;
    samples_.pop_front();
  }
}

}  // namespace Framework
