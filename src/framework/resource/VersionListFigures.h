#pragma once
// What the version record says of a version list: the length and hash code of
// its text and of its compressed file.
#include <cstdint>

namespace Framework {

struct VersionListFigures {
  std::int64_t length = 0;
  std::int32_t hashCode = 0;
  std::int64_t zipLength = 0;
  std::int32_t zipHashCode = 0;
};

}  // namespace Framework
