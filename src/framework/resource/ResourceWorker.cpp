/*
 * Moves jobs from Post through jobs_ to the worker threads, and their completions through
 * completions_ back to RunCompleted. mutex_ guards both queues and stopping_ but not threads_, so
 * Post must stay on one thread and out of jobs. A job that throws a std::exception yields a
 * completion that logs it.
 */
#include "framework/resource/ResourceWorker.h"

#include <exception>
#include <string>

#include "engine/log/Debug.h"

namespace Framework {

ResourceWorker::~ResourceWorker() {
  {
    // Without the lock, a thread between its test and its sleep could miss the wake, and join
    // would hang.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ResourceWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  while (static_cast<int>(threads_.size()) < threadCount_) threads_.emplace_back([this] { Work(); });
  wake_.notify_one();
}

void ResourceWorker::RunCompleted() {
  std::unique_lock lock(mutex_);
  // Most frames have nothing to run; they take nothing from the heap either
  // (a deque allocates as it is made).
  if (completions_.empty()) return;
  std::deque<Completion> done;
  // Completions run without the lock because they may Post again, as a retry in ResourceUpdater
  // can, and mutex_ is not recursive.
  done.swap(completions_);
  lock.unlock();
  for (Completion& completion : done) {
    try {
      if (completion) completion();
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
  }
}

void ResourceWorker::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Completion completion;
    try {
      completion = job();
    } catch (const std::exception& e) {
      std::string message = e.what();
      completion = [message] { Engine::Debug::LogError("Resource worker: " + message); };
    }
    std::lock_guard lock(mutex_);
    completions_.push_back(std::move(completion));
  }
}

}  // namespace Framework
