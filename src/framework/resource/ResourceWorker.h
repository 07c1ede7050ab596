#pragma once
// The resource component's worker thread: reads, inflating and verifying run
// there so that no frame waits for them. A job returns what is to be done with
// its result on the main thread; RunCompleted, called from the frame, does
// that. The worker shares nothing else with the main thread: the job and its
// result travel through the two queues.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Framework {

class ResourceWorker {
 public:
  using Completion = std::function<void()>;
  using Job = std::function<Completion()>;

  ResourceWorker() = default;
  // Waits for the job in hand; jobs not started and completions not run are dropped.
  ~ResourceWorker();
  ResourceWorker(const ResourceWorker&) = delete;
  ResourceWorker& operator=(const ResourceWorker&) = delete;

  void Post(Job job);
  // Main thread.
  void RunCompleted();
  // Jobs posted and not yet completed.
  int Pending() const { return pending_; }

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Completion> completions_;
  bool stopping_ = false;
  int pending_ = 0;
  std::thread thread_;
};

}  // namespace Framework
