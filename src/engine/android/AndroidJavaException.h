#pragma once
// A failure on the (simulated) Java side: an unknown class, method or field.
#include <stdexcept>

namespace Engine {

class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
