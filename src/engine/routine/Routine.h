#pragma once
// A C++ coroutine usable as an engine routine:
//   Engine::Routine Blink() {
//     co_yield nullptr;                                    // next frame
//     co_yield Reflect::MakeRef<Engine::WaitForSeconds>(1);
//   }
//   StartCoroutine(Blink());
// An exception thrown inside comes out of MoveNext and ends the routine.
// A lambda's captures die with the lambda, before the routine resumes: give a
// lambda routine what it needs as parameters, which live in the routine.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

#include "engine/routine/IEnumerator.h"

namespace Engine {

class Routine : public IEnumerator {
 public:
  struct promise_type {
    Reflect::Ref<YieldInstruction> current;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::nullptr_t) {
      current = nullptr;
      return {};
    }
    std::suspend_always yield_value(Reflect::Ref<YieldInstruction> instruction) {
      current = std::move(instruction);
      return {};
    }
    std::suspend_always yield_value(YieldInstruction* instruction) {
      current = Reflect::Ref<YieldInstruction>(instruction);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() override {
    if (handle_) handle_.destroy();
  }

  bool MoveNext() override {
    if (!handle_ || handle_.done()) return false;
    handle_.promise().current = nullptr;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
    return !handle_.done();
  }
  Reflect::Ref<YieldInstruction> Current() override { return handle_ ? handle_.promise().current : nullptr; }

  // The routine as the owner-taking form StartCoroutine expects.
  operator std::unique_ptr<IEnumerator>() && { return std::make_unique<Routine>(std::move(*this)); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace Engine
