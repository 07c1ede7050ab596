#pragma once
// Whole files as bytes.
#include <filesystem>

#include "reflect/Bytes.h"

namespace Framework {

class FileBytes {
 public:
  // Throws ResourceError naming the file.
  static Reflect::Bytes Read(const std::filesystem::path& path);
};

}  // namespace Framework
