#pragma once
// Component callbacks, routines and frame steps run guarded: an exception that
// escapes one is logged through Debug::LogException and the frame goes on.
#include <exception>

namespace Engine {

void LogEscaped(std::exception_ptr error);

template <class Call>
void Guard(Call&& call) {
  try {
    call();
  } catch (...) {
    LogEscaped(std::current_exception());
  }
}

}  // namespace Engine
