#pragma once
// Names that come from outside (a version list, a pack, a script, a server)
// and become a path below a folder. Only plain relative paths pass: non-empty
// parts between single "/", no "." or ".." part, no backslash, no drive prefix
// ("C:x" is drive-relative on Windows), no control character (NUL included).
#include <string>
#include <string_view>

namespace Engine {

class SafePath {
 public:
  static bool IsSafe(std::string_view name) { return Refusal(name).empty(); }
  // Why `name` may not become a path, as a phrase ("it climbs out of its
  // folder with \"..\""); empty when it may.
  static std::string_view Refusal(std::string_view name);
  // `name` fit to quote in a message: NUL and other control characters escaped.
  static std::string Shown(std::string_view name);
};

}  // namespace Engine
