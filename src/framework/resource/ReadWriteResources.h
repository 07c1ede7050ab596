#pragma once
// The read-write folder of updatable mode, filled by updates:
//   version-list.txt                       the current version list's text, as verified
//   res/<name>.<hash>                      a verified resource, unpacked
//   res/<name>.<hash>.<zip hash>.part      the compressed bytes of a download so far
// (hashes as eight hexadecimal digits). A resource file gets its name only by a
// rename after every figure of it was checked, so a file of that name is
// complete; a part file is tied to one version of its resource and is never
// continued by another.
#include <filesystem>
#include <set>

#include "framework/resource/ResourceInfo.h"

namespace Framework {

class ReadWriteResources {
 public:
  explicit ReadWriteResources(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path VersionListPath() const { return root_ / "version-list.txt"; }
  std::filesystem::path ResourcePath(const ResourceInfo& resource) const;
  std::filesystem::path PartPath(const ResourceInfo& resource) const;
  // A stored file of this version (its length is what the list says).
  bool IsStored(const ResourceInfo& resource) const;
  // Deletes every file below res/ that is not in `keep`; returns how many of
  // them were stored resources (not part or temporary files).
  int RemoveAllBut(const std::set<std::filesystem::path>& keep) const;

 private:
  std::filesystem::path root_;
};

}  // namespace Framework
