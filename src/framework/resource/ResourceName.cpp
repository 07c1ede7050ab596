#include "framework/resource/ResourceName.h"

#include <string>

#include "framework/resource/ResourceError.h"

namespace Framework {

bool ResourceName::IsSafe(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
  // "C:x" is a drive-relative path on Windows.
  if (name.size() >= 2 && name[1] == ':') return false;
  for (std::size_t start = 0;;) {
    std::size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

void ResourceName::Check(std::string_view name, std::string_view what) {
  if (IsSafe(name)) return;
  std::string shown;
  for (char c : name) {
    if (c == '\0')
      shown += "\\0";
    else
      shown += c;
  }
  throw ResourceError(std::string(what) + " '" + shown +
                      "' would escape its folder (only relative names without '.', '..', '\\' or NUL are allowed)");
}

}  // namespace Framework
