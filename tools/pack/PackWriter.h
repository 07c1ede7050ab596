#pragma once
// Writes a pack: the read-only resources shipped with the application
// (docs/formats.md, "Packs"): a header, the version list's signed text and
// every resource unpacked, in the list's order.
#include <filesystem>
#include <vector>

#include "framework/resource/VersionList.h"
#include "reflect/Bytes.h"

namespace GameTool {

class PackWriter {
 public:
  // `contents` holds the bytes of `list.Resources()`, in that order; each must
  // match its length and hash code. Throws Framework::ResourceError.
  static void Write(const std::filesystem::path& path, const Framework::VersionList& list, const Reflect::Bytes& listText,
                    const std::vector<Reflect::Bytes>& contents);
};

}  // namespace GameTool
