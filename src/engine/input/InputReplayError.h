#pragma once
// An input replay that cannot be read; the message names the file and the
// entry: "pinch.json: [3].finger: finger 1 is not down".
#include <stdexcept>

namespace Engine {

class InputReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
