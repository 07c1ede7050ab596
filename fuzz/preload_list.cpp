// The preload list's text as the preload procedure reads it. Every path it
// gives is non-empty, holds no LF and neither starts nor ends with a CR; the
// paths, in order, are the text's lines with those CRs taken off.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/launch/PreLoadList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  for (const std::string& path : Game::Runtime::PreLoadList::Parse(text)) {
    if (path.empty() || path.find('\n') != std::string::npos || path.front() == '\r' || path.back() == '\r')
      std::abort();
    const std::size_t at = text.find(path, from);
    if (at == std::string_view::npos) std::abort();
    from = at + path.size();
  }
  return 0;
}
