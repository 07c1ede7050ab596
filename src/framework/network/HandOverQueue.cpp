#include "framework/network/HandOverQueue.h"

#include <iterator>

namespace Framework {

void HandOverQueue::PushAll(std::vector<ChannelNotice>& batch) {
  if (batch.empty()) return;
  std::lock_guard lock(mutex_);
  if (notices_.empty()) {
    notices_.swap(batch);
  } else {
    notices_.insert(notices_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
  }
  batch.clear();
  filled_.store(true, std::memory_order_release);
}

void HandOverQueue::Push(ChannelNotice notice) {
  std::lock_guard lock(mutex_);
  notices_.push_back(std::move(notice));
  filled_.store(true, std::memory_order_release);
}

void HandOverQueue::TakeAll(std::vector<ChannelNotice>& out) {
  if (!filled_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(mutex_);
  out.swap(notices_);
  filled_.store(false, std::memory_order_relaxed);
}

}  // namespace Framework
