/*
 * Names the files of the read-write folder and clears out those no longer wanted. The hash code in
 * each name keeps the versions of a resource apart, and file-system errors count as not stored or
 * not removed.
 */
#include "framework/resource/ReadWriteResources.h"

#include <vector>

#include "framework/resource/ServerFiles.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

}  // namespace

fs::path ReadWriteResources::ResourcePath(const ResourceInfo& resource) const {
  return root_ / "res" / (resource.name + "." + ServerFiles::Hex(resource.hashCode));
}

fs::path ReadWriteResources::PartPath(const ResourceInfo& resource) const {
  std::string part = ResourcePath(resource).string();
  part += '.';
  part += ServerFiles::Hex(resource.zipHashCode);
  part += ".part";
  return part;
}

bool ReadWriteResources::IsStored(const ResourceInfo& resource) const {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(ResourcePath(resource), ec);
  // Only the length is compared; a file of the right length with damaged content passes here.
  return !ec && size == static_cast<std::uintmax_t>(resource.length);
}

int ReadWriteResources::RemoveAllBut(const std::set<fs::path>& keep) const {
  std::error_code ec;
  // Paths are gathered first so that nothing is deleted under the running iterator. A missing res
  // folder sets ec and leaves the list empty.
  std::vector<fs::path> stale;
  for (fs::recursive_directory_iterator it(root_ / "res", ec), end; !ec && it != end; it.increment(ec))
    if (!it->is_directory(ec) && keep.count(it->path()) == 0) stale.push_back(it->path());
  int removed = 0;
  for (const fs::path& file : stale) {
    std::string extension = file.extension().string();
    if (fs::remove(file, ec) && extension != ".part" && extension != ".tmp") ++removed;
  }
  return removed;
}

}  // namespace Framework
