/*
 * Checks a name in one pass over its characters and another over its parts, returning the first
 * reason to refuse it, and escapes names for messages.
 */
#include "engine/files/SafePath.h"

#include <cstdio>

namespace Engine {

std::string_view SafePath::Refusal(std::string_view name) {
  if (name.empty()) return "it is empty";
  for (char c : name) {
    // Tested before the wider control range, so NUL gets its own wording.
    if (c == '\0') return "it holds a NUL character";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "it holds a control character";
  }
  if (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':'))
    return "it is an absolute path";
  if (name.find('\\') != std::string_view::npos) return "it holds a backslash";
  // Takes one part per turn. "a/../b" stops at its second part; "a/" leaves an empty last part and
  // is refused too.
  for (std::size_t start = 0;;) {
    std::size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return "it climbs out of its folder with \"..\"";
    if (part.empty() || part == ".") return "it has an empty or \".\" part";
    if (slash == std::string_view::npos) return {};
    start = slash + 1;
  }
}

std::string SafePath::Shown(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      shown += "\\0";
    } else if (byte < 0x20 || byte == 0x7f) {
      // Room for a backslash, "x", two hex digits and the closing NUL, as in "\x1F".
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace Engine
