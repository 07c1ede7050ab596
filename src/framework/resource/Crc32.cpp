/*
 * Keeps a running CRC-32, so data fed in pieces gives the same value as the same data fed whole.
 */
#include "framework/resource/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace Framework {

void Crc32::Update(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const Bytef*>(data);
  while (size > 0) {
    // zlib takes the length as a uInt, so a larger block goes in over several rounds.
    auto n = static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
    crc_ = static_cast<std::uint32_t>(crc32(crc_, bytes, n));
    bytes += n;
    size -= n;
  }
}

std::int32_t Crc32::Of(const void* data, std::size_t size) {
  Crc32 crc;
  crc.Update(data, size);
  return crc.HashCode();
}

}  // namespace Framework
