#pragma once
// Names of resources and assets become file paths and URLs, and they come from
// outside (a version list, a pack, a script): only plain relative paths with
// "/" between non-empty parts pass, nothing absolute, no "." or ".." part, no
// backslash, no NUL, no control character.
#include <string_view>

namespace Framework {

class ResourceName {
 public:
  static bool IsSafe(std::string_view name);
  // Throws ResourceError naming `what` and the name.
  static void Check(std::string_view name, std::string_view what);
};

}  // namespace Framework
