#pragma once
// Files written so that a reader sees the old contents or the new, never part
// of them: the bytes go to a temporary file beside the target, which is
// renamed over it once complete. A failed write leaves the target as it was.
#include <filesystem>
#include <string_view>

#include "reflect/Bytes.h"

namespace Framework {

class AtomicFile {
 public:
  // Creates missing folders. Throws ResourceError naming the file.
  static void Write(const std::filesystem::path& path, std::string_view bytes);
  static void Write(const std::filesystem::path& path, const Reflect::Bytes& bytes) {
    Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // Renames a complete temporary file into place.
  static void Replace(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace Framework
