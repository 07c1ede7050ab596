#pragma once
// The hash code of resources and version lists: CRC-32 (as zlib computes it),
// read as a signed 32-bit integer, the type the version record carries.
#include <cstddef>
#include <cstdint>

#include "reflect/Bytes.h"

namespace Framework {

class Crc32 {
 public:
  void Update(const void* data, std::size_t size);
  std::int32_t HashCode() const { return static_cast<std::int32_t>(crc_); }

  static std::int32_t Of(const void* data, std::size_t size);
  static std::int32_t Of(const Reflect::Bytes& bytes) { return Of(bytes.data(), bytes.size()); }

 private:
  std::uint32_t crc_ = 0;
};

}  // namespace Framework
