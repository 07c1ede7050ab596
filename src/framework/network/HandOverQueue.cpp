/*
 * Passes notices between two threads under one mutex, with running totals of the packets and body
 * bytes held. PushAll reports a full queue and remembers that in waiting_; TakeAll empties the
 * queue, zeroes the totals and returns that memory, so its caller knows to wake the producer.
 */
#include "framework/network/HandOverQueue.h"

#include <iterator>

namespace Framework {
namespace {

// Swapping into an empty target avoids moving elements and hands its spare capacity back to
// `from`.
void append(std::vector<ChannelNotice>& to, std::vector<ChannelNotice>& from) {
  if (to.empty()) {
    to.swap(from);
  } else {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  }
  from.clear();
}

}  // namespace

bool HandOverQueue::PushAll(std::vector<ChannelNotice>& batch, bool holdsMore) {
  if (batch.empty() && !holdsMore) return true;
  std::size_t packets = 0;
  std::size_t bytes = 0;
  for (const ChannelNotice& notice : batch) {
    if (notice.kind != ChannelNotice::Kind::Packet) continue;
    ++packets;
    bytes += notice.wireBytes;
  }
  std::lock_guard lock(mutex_);
  append(notices_, batch);
  packets_ += packets;
  bytes_ += bytes;
  // Checked after the append, so one batch may overshoot a limit and is never split or refused.
  waiting_ = holdsMore || packets_ >= kMaxPackets || bytes_ >= kMaxBytes;
  filled_.store(true, std::memory_order_release);
  return !waiting_;
}

void HandOverQueue::Push(ChannelNotice notice) {
  std::lock_guard lock(mutex_);
  notices_.push_back(std::move(notice));
  filled_.store(true, std::memory_order_release);
}

std::size_t HandOverQueue::Room() const {
  std::lock_guard lock(mutex_);
  return packets_ >= kMaxPackets ? 0 : kMaxPackets - packets_;
}

bool HandOverQueue::TakeAll(std::vector<ChannelNotice>& out) {
  if (!filled_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(mutex_);
  append(out, notices_);
  packets_ = 0;
  bytes_ = 0;
  bool wasWaiting = waiting_;
  waiting_ = false;
  filled_.store(false, std::memory_order_relaxed);
  return wasWaiting;
}

}  // namespace Framework
