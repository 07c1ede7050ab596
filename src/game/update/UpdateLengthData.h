#pragma once
// The compressed bytes counted so far for one resource being downloaded.
#include <string>

namespace Game::Runtime {

class UpdateLengthData {
 public:
  explicit UpdateLengthData(std::string name) : Name(std::move(name)) {}

  std::string Name;
  int Length = 0;
};

}  // namespace Game::Runtime
