#pragma once
// The preload list's text: one asset path a line, lines separated by LF, a CR
// at either end of a line not part of the path. Lines that name nothing
// (empty, or nothing but CRs) are left out.
#include <string>
#include <string_view>
#include <vector>

namespace Game::Runtime {

class PreLoadList {
 public:
  static std::vector<std::string> Parse(std::string_view text);
};

}  // namespace Game::Runtime
