// A version list as the client reads it: the text of a pack's list (no key,
// so the fuzzer reaches every field behind the signature line), and a served
// compressed list unpacked against figures that agree with its compressed
// bytes, so the decompression and the unpacked checks are reached.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/resource/Crc32.h"
#include "framework/resource/ResourceError.h"
#include "framework/resource/VersionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Reflect::Bytes text(data, data + size);
  try {
    Framework::VersionList list = Framework::VersionList::Parse(text, "fuzz", nullptr);
    for (const Framework::ResourceInfo& r : list.Resources()) {
      if (list.FindResource(r.name) != &r || r.length < 0 || r.zipLength < 0) std::abort();
      for (const std::string& asset : r.assetNames)
        if (list.FindAsset(asset) != &r) std::abort();
    }
  } catch (const Framework::ResourceError&) {
  }

  if (size < 8) return 0;
  Framework::VersionListFigures figures;
  std::int32_t length;
  std::memcpy(&length, data, 4);
  std::memcpy(&figures.hashCode, data + 4, 4);
  // Any announced length up to a few times the input, negative ones included.
  figures.length = length % (4 * static_cast<std::int64_t>(size) + 64);
  const Reflect::Bytes compressed(data + 8, data + size);
  figures.zipLength = static_cast<std::int64_t>(compressed.size());
  figures.zipHashCode = Framework::Crc32::Of(compressed);
  try {
    Reflect::Bytes unpacked = Framework::VersionList::Unpack(compressed, figures, "fuzz");
    if (static_cast<std::int64_t>(unpacked.size()) != figures.length) std::abort();
  } catch (const Framework::ResourceError&) {
  }
  return 0;
}
