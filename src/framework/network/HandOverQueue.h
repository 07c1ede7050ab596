#pragma once
// The one structure a connection's network thread and the main thread both
// touch: notices go in on one side and come out in order on the other. It
// holds a bounded number of packets, and of the bytes they came from: once
// full, the network thread waits until the main thread has taken them,
// reading nothing meanwhile, so a server that sends faster than the client
// handles fills the socket buffers and then waits, instead of the client's
// memory.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "framework/network/ChannelNotice.h"

namespace Framework {

class HandOverQueue {
 public:
  // A burst of ten thousand messages, as a server may send at once, passes
  // without the network thread waiting; a flood of tiny frames stays a few MB.
  static constexpr std::size_t kMaxPackets = 16384;
  // Two bodies of the default longest length.
  static constexpr std::size_t kMaxBytes = 32 * 1024 * 1024;

  // Moves every notice of `batch` in, under one lock. False when the network
  // thread must wait for TakeAll before it reads on: the queue holds
  // kMaxPackets packets or kMaxBytes of their bytes, or `holdsMore` says
  // decoded packets had no room.
  bool PushAll(std::vector<ChannelNotice>& batch, bool holdsMore = false);
  void Push(ChannelNotice notice);
  // How many more packets the queue takes before it holds kMaxPackets.
  std::size_t Room() const;
  // Appends the queued notices to `out`. True when the network thread was
  // waiting for this: it is the caller's to tell it to go on.
  bool TakeAll(std::vector<ChannelNotice>& out);

 private:
  mutable std::mutex mutex_;
  std::vector<ChannelNotice> notices_;
  std::size_t packets_ = 0;
  std::size_t bytes_ = 0;
  bool waiting_ = false;
  // Lets the main thread, which looks every frame, pass an empty queue
  // without taking the lock the network thread pushes under.
  std::atomic<bool> filled_ = false;
};

}  // namespace Framework
