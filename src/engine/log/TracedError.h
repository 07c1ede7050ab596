#pragma once
// An error that carries the stack trace of where it was raised (a script
// traceback, for instance); Debug::LogException passes the trace on to the
// log handlers.
#include <stdexcept>
#include <string>

namespace Engine {

class TracedError : public std::runtime_error {
 public:
  TracedError(const std::string& message, std::string stackTrace)
      : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
  const std::string& stackTrace() const { return stackTrace_; }

 private:
  std::string stackTrace_;
};

}  // namespace Engine
