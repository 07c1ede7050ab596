/*
 * Turns the dots of a version into underscores: "1.2.3" becomes "1_2_3".
 */
#include "game/launch/VersionText.h"

#include <algorithm>

namespace Game::Runtime {

std::string VersionText::Underscored(std::string version) {
  std::replace(version.begin(), version.end(), '.', '_');
  return version;
}

}  // namespace Game::Runtime
