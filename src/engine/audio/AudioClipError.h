#pragma once
#include <stdexcept>

namespace Engine {

// A sound file that cannot be read; the message names the file and the fault.
class AudioClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
