#pragma once
// The one structure a connection's network thread and the main thread both
// touch: notices go in on one side and come out in order on the other.
#include <atomic>
#include <mutex>
#include <vector>

#include "framework/network/ChannelNotice.h"

namespace Framework {

class HandOverQueue {
 public:
  // Moves every notice of `batch` in, under one lock.
  void PushAll(std::vector<ChannelNotice>& batch);
  void Push(ChannelNotice notice);
  // Swaps the queued notices into `out`, which should come in empty.
  void TakeAll(std::vector<ChannelNotice>& out);

 private:
  std::mutex mutex_;
  std::vector<ChannelNotice> notices_;
  // Lets the main thread, which looks every frame, pass an empty queue
  // without taking the lock the network thread pushes under.
  std::atomic<bool> filled_ = false;
};

}  // namespace Framework
