/*
 * Builds the file names of an update and the addresses they are fetched from: ResourceFile joins
 * name and Hex, and Uri escapes a file's path below the prefix.
 */
#include "framework/resource/ServerFiles.h"

#include <cstdio>

namespace Framework {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string ServerFiles::VersionListFile(std::int32_t internalResourceVersion) {
  return "version-list-" + std::to_string(internalResourceVersion) + ".dat";
}

std::string ServerFiles::ResourceFile(const ResourceInfo& resource) {
  return resource.name + "." + Hex(resource.hashCode) + ".dat";
}

std::string ServerFiles::Hex(std::int32_t hashCode) {
  // Eight digits and the closing NUL. The unsigned cast turns -1 into ffffffff; 255 is padded to
  // 000000ff.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(hashCode)));
  return text;
}

std::string ServerFiles::Uri(std::string_view prefix, std::string_view file) {
  std::string uri(prefix);
  while (!uri.empty() && uri.back() == '/') uri.pop_back();
  uri += '/';
  // Bytes are taken unsigned, so those above 127 give two digits. Prefix `base//` with file `a
  // b.dat` becomes `base/a%20b.dat`.
  for (unsigned char c : file) {
    if (unreserved(c) || c == '/') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace Framework
