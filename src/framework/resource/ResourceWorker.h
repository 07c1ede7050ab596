#pragma once
// The resource component's worker threads: reads, inflating and verifying run
// there so that no frame waits for them. A job returns what is to be done with
// its result on the main thread; RunCompleted, called from the frame, does
// that. Jobs share nothing with each other or with the main thread: a job and
// its result travel through the two queues, and jobs finish in any order.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Framework {

class ResourceWorker {
 public:
  using Completion = std::function<void()>;
  using Job = std::function<Completion()>;

  // The threads start with the first job.
  explicit ResourceWorker(int threads) : threadCount_(threads < 1 ? 1 : threads) {}
  // Waits for the job in hand; jobs not started and completions not run are dropped.
  ~ResourceWorker();
  ResourceWorker(const ResourceWorker&) = delete;
  ResourceWorker& operator=(const ResourceWorker&) = delete;

  void Post(Job job);
  // Main thread.
  void RunCompleted();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Completion> completions_;
  bool stopping_ = false;
  int threadCount_;
  std::vector<std::thread> threads_;
};

}  // namespace Framework
