#pragma once
// Where the files of an update live below the update prefix, as `game-tool
// pack` writes them and the client asks for them: the compressed version list
// of internal resource version N is "version-list-N.dat", a resource is its
// name followed by "." + the eight hexadecimal digits of its hash code + ".dat"
// (so every version of a resource has its own file and packs can share a folder).
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/resource/ResourceInfo.h"

namespace Framework {

class ServerFiles {
 public:
  static std::string VersionListFile(std::int32_t internalResourceVersion);
  static std::string ResourceFile(const ResourceInfo& resource);
  // The eight lower-case hexadecimal digits of a hash code.
  static std::string Hex(std::int32_t hashCode);
  // `prefix` + "/" + `file`, each part of the file's path percent-encoded.
  static std::string Uri(std::string_view prefix, std::string_view file);
};

}  // namespace Framework
