#pragma once
// The compression of resources and version lists on the server: the zlib
// format at one fixed level, so the same bytes always compress alike.
#include <cstdint>
#include <string_view>

#include "reflect/Bytes.h"

namespace Framework {

class Compression {
 public:
  static Reflect::Bytes Compress(const Reflect::Bytes& bytes);
  // Throws ResourceError naming `what` unless `compressed` is one zlib stream
  // of exactly `length` bytes, with nothing after it.
  static Reflect::Bytes Decompress(const Reflect::Bytes& compressed, std::int64_t length, std::string_view what);
};

}  // namespace Framework
