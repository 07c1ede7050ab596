#pragma once
// Files written so that a reader sees the old contents or the new, never part
// of them: the bytes go to a temporary file beside the target, which is
// renamed over it once complete. A failed write leaves the target as it was
// and no temporary behind.
#include <filesystem>
#include <string_view>

#include "reflect/Bytes.h"

namespace Engine {

class AtomicFile {
 public:
  enum class Folders { Create, MustExist };

  // Throws FileError naming the file.
  static void Write(const std::filesystem::path& path, std::string_view bytes, Folders folders = Folders::Create);
  static void Write(const std::filesystem::path& path, const Reflect::Bytes& bytes, Folders folders = Folders::Create) {
    Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), folders);
  }
  // Renames a complete temporary file into place; the temporary is removed
  // when that fails.
  static void Replace(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace Engine
