/*
 * Opens a pack file, checks that its parts fill it exactly, and hands out single resources. Open
 * reads the header and version list once and turns the listed lengths into offsets; Read later
 * uses an offset to fetch the bytes from the file. Holds ties a request to one version, by length
 * and hash code.
 */
#include "framework/resource/PackReader.h"

#include <cstring>
#include <fstream>

#include "framework/resource/Crc32.h"
#include "framework/resource/PackFormat.h"
#include "framework/resource/ResourceError.h"

namespace Framework {
namespace {

// The highest byte is taken first and shifted up by each one after it: bytes 01 02 00 00 give
// 0x0201, which is 513, whatever the byte order of the host.
std::uint64_t littleEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

PackReader PackReader::Open(const std::filesystem::path& path) {
  auto fail = [&](const std::string& what) { return ResourceError(path.string() + ": " + what); };
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fail(std::string("cannot open the pack: ") + std::strerror(errno));
  unsigned char header[PackFormat::kHeaderSize];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, PackFormat::kMagic, 4) != 0)
    throw fail("not a pack");
  if (std::uint64_t format = littleEndian(header + 4, 4); format != PackFormat::kFormatVersion)
    throw fail("pack format " + std::to_string(format) + " is not supported");
  const std::uint64_t listLength = littleEndian(header + 8, 8);
  const std::uint64_t fileSize = std::filesystem::file_size(path);
  // The header read above succeeded, so fileSize is at least 16 and the subtraction does not wrap.
  // The test has to come before listLength sizes the buffer.
  if (listLength > fileSize - sizeof header) throw fail("the pack is truncated");
  Reflect::Bytes text(listLength);
  if (!in.read(reinterpret_cast<char*>(text.data()), static_cast<std::streamsize>(listLength)))
    throw fail("the pack is truncated");

  PackReader pack;
  pack.path_ = path;
  pack.list_ = VersionList::Parse(text, path.string(), nullptr);
  // Resources lie back to back in list order, right after the list: with a 100-byte list the first
  // starts at 116, and if it has 40 bytes the next starts at 156.
  std::uint64_t offset = sizeof header + listLength;
  for (const ResourceInfo& r : pack.list_.Resources()) {
    // offset never passes fileSize, so this cannot wrap the way a sum of lengths can.
    if (static_cast<std::uint64_t>(r.length) > fileSize - offset)
      throw fail("'" + r.name + "' (" + std::to_string(r.length) + " bytes at offset " + std::to_string(offset) +
                 ") runs past the end of the pack (" + std::to_string(fileSize) + " bytes)");
    pack.offsets_.emplace(r.name, offset);
    offset += static_cast<std::uint64_t>(r.length);
  }
  if (offset != fileSize)
    throw fail("the pack holds " + std::to_string(fileSize) + " bytes, its version list describes " +
               std::to_string(offset));
  return pack;
}

bool PackReader::Holds(const ResourceInfo& resource) const {
  const ResourceInfo* own = list_.FindResource(resource.name);
  return own != nullptr && own->length == resource.length && own->hashCode == resource.hashCode;
}

Reflect::Bytes PackReader::Read(const ResourceInfo& resource) const {
  auto offset = offsets_.find(resource.name);
  if (offset == offsets_.end() || !Holds(resource))
    throw ResourceError(path_.string() + ": the pack does not hold '" + resource.name + "' in this version");
  // Each call opens its own stream, so threads reading at once do not move each other's position.
  std::ifstream in(path_, std::ios::binary);
  Reflect::Bytes bytes(static_cast<std::size_t>(resource.length));
  in.seekg(static_cast<std::streamoff>(offset->second));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw ResourceError(path_.string() + ": cannot read '" + resource.name + "'");
  if (Crc32::Of(bytes) != resource.hashCode)
    throw ResourceError(path_.string() + ": '" + resource.name + "' is damaged (its hash code does not match)");
  return bytes;
}

}  // namespace Framework
