#include "pack/PackWriter.h"

#include <string>

#include "engine/files/AtomicFile.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/PackFormat.h"
#include "framework/resource/ResourceError.h"

namespace GameTool {
namespace {

using Framework::PackFormat;
using Framework::ResourceError;

void appendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

void PackWriter::Write(const std::filesystem::path& path, const Framework::VersionList& list, const Reflect::Bytes& listText,
                       const std::vector<Reflect::Bytes>& contents) {
  const std::vector<Framework::ResourceInfo>& resources = list.Resources();
  if (contents.size() != resources.size())
    throw ResourceError(path.string() + ": " + std::to_string(contents.size()) + " contents for " +
                        std::to_string(resources.size()) + " resources");
  std::string pack(PackFormat::kMagic, sizeof PackFormat::kMagic);
  appendLittleEndian(pack, PackFormat::kFormatVersion, 4);
  appendLittleEndian(pack, listText.size(), 8);
  pack.append(listText.begin(), listText.end());
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const Reflect::Bytes& bytes = contents[i];
    if (static_cast<std::int64_t>(bytes.size()) != resources[i].length || Framework::Crc32::Of(bytes) != resources[i].hashCode)
      throw ResourceError(path.string() + ": the contents of '" + resources[i].name +
                          "' do not match the version list");
    pack.append(bytes.begin(), bytes.end());
  }
  Engine::AtomicFile::Write(path, pack);
}

}  // namespace GameTool
