#pragma once
// Raw bytes as every layer passes them: file contents, cipher input and output,
// network bodies. Scripts see them as Lua strings.
#include <cstdint>
#include <vector>

namespace Reflect {
using Bytes = std::vector<std::uint8_t>;
}
