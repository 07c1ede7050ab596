#pragma once
// The fixed part of a pack's header (docs/formats.md, "Packs"): the magic,
// then the format version (4 bytes) and the version list's length (8 bytes),
// both little-endian. The client reads packs; `game-tool pack` writes them.
#include <cstdint>

namespace Framework {

struct PackFormat {
  static constexpr char kMagic[4] = {'G', 'R', 'P', 'K'};
  static constexpr std::uint32_t kFormatVersion = 1;
  static constexpr int kHeaderSize = 16;
};

}  // namespace Framework
