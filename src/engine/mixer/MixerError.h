#pragma once
#include <stdexcept>

namespace Engine::Mixer {

// The mixer could not open its output.
class MixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine::Mixer
