/*
 * Runs one asio context on one thread, so that posted work and socket handlers never overlap and
 * need no locks among themselves. The thread uses State through a plain pointer, which holds
 * because the destructor joins it before State goes.
 */
#include "framework/network/NetworkThread.h"

#include <asio.hpp>
#include <exception>
#include <future>
#include <thread>

#include "engine/log/Debug.h"

namespace Framework {

struct NetworkThread::State {
  asio::io_context context{1};
  // Keeps run() from returning while nothing is queued; without it the thread would end at once.
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
  std::thread thread;
};

NetworkThread::NetworkThread() : state_(std::make_unique<State>()) {
  state_->thread = std::thread([state = state_.get()] {
    for (;;) {
      try {
        state->context.run();
        return;
      } catch (const std::exception& e) {
        // A completion handler that throws must not take the thread down with it.
        Engine::Debug::LogError(std::string("Network thread: ") + e.what());
      }
    }
  });
}

NetworkThread::~NetworkThread() {
  state_->work.reset();
  // Makes run() return without working through the queue.
  state_->context.stop();
  state_->thread.join();
}

asio::io_context& NetworkThread::Context() { return state_->context; }

void NetworkThread::Post(std::function<void()> work) { asio::post(state_->context, std::move(work)); }

void NetworkThread::PostAndWait(std::function<void()> work) {
  // Waiting here for its own thread would never end, so the work runs directly.
  if (std::this_thread::get_id() == state_->thread.get_id()) {
    work();
    return;
  }
  std::promise<void> done;
  std::future<void> ran = done.get_future();
  // Capturing locals by reference is sound because ran.get() blocks until the work is done; it
  // also rethrows what the work threw.
  asio::post(state_->context, [&work, &done] {
    try {
      work();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  ran.get();
}

}  // namespace Framework
