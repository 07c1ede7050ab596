#pragma once
// Reads a pack written by `game-tool pack`. Opening reads the header and the version
// list; resources are read on demand (from any thread) and checked against
// their figures, so a damaged pack gives an error naming the resource.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "framework/resource/VersionList.h"
#include "reflect/Bytes.h"

namespace Framework {

class PackReader {
 public:
  // Throws ResourceError naming the file and what is wrong with it.
  static PackReader Open(const std::filesystem::path& path);

  const VersionList& List() const { return list_; }
  // True when the pack holds this resource with these figures.
  bool Holds(const ResourceInfo& resource) const;
  // Throws ResourceError.
  Reflect::Bytes Read(const ResourceInfo& resource) const;

 private:
  std::filesystem::path path_;
  VersionList list_;
  std::unordered_map<std::string, std::uint64_t> offsets_;
};

}  // namespace Framework
