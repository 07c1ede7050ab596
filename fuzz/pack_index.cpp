// A pack as the client opens it from its read-only folder: the header, the
// version list's text and the offsets, then every resource it lists read and
// checked. The input is the whole file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/resource/PackReader.h"
#include "framework/resource/ResourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz-pack-" + std::to_string(::getpid()) + ".pack");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  try {
    Framework::PackReader pack = Framework::PackReader::Open(file);
    for (const Framework::ResourceInfo& r : pack.List().Resources()) {
      try {
        Reflect::Bytes bytes = pack.Read(r);
        if (static_cast<std::int64_t>(bytes.size()) != r.length) std::abort();
      } catch (const Framework::ResourceError&) {
      }
    }
  } catch (const Framework::ResourceError&) {
  }
  return 0;
}
