#pragma once
// The application version as the resource modes record it.
#include <string>

namespace Game::Runtime {

class VersionText {
 public:
  // `version` with every "." replaced by "_".
  static std::string Underscored(std::string version);
};

}  // namespace Game::Runtime
