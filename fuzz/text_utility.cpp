// The script helpers that read text: StringUtility's UTF-16 measures and cuts
// of any bytes, and MathUtillty's size text of any float and random strings
// drawn from any custom characters. The first eight bytes give the numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "Utf8Reference.h"
#include "game/core/MathUtillty.h"
#include "game/core/StringUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Game::Runtime;
  if (size < 8) return 0;
  std::int32_t first;
  std::int32_t second;
  std::memcpy(&first, data, 4);
  std::memcpy(&second, data + 4, 4);
  std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);

  const int length = StringUtility::GetStringLength(text);
  if (length < 0 || static_cast<std::size_t>(length) > text.size()) std::abort();
  // Cut points near the ends and anywhere, the out-of-range ones included.
  const int start = first % (length + 3) - 1;
  const int count = second % (length + 3) - 1;
  const bool inside = start >= 0 && count >= 0 && start + count <= length;
  try {
    std::string cut = StringUtility::GetSubString(text, start, count);
    if (!inside || !FuzzUtf8::IsValid(cut)) std::abort();
  } catch (const std::out_of_range&) {
    if (inside) std::abort();
  }
  try {
    StringUtility::GetOneChar(text, start);
    if (start < 0 || start >= length) std::abort();
  } catch (const std::out_of_range&) {
    if (start >= 0 && start < length) std::abort();
  }
  if ((StringUtility::GetSubString(text, 0, length) == text) != FuzzUtf8::IsValid(text)) std::abort();

  float bytes;
  std::memcpy(&bytes, data, 4);
  std::string sizeText = MathUtillty::GetSizeString(bytes);
  if (sizeText.empty() || sizeText.back() != 'B') std::abort();

  const int drawn = second & 0x3F;
  const std::uint8_t flags = data[4];
  try {
    std::string random = MathUtillty::GetRandomString(drawn, flags & 1, flags & 2, flags & 4, flags & 8, text);
    if (random.size() < static_cast<std::size_t>(drawn)) std::abort();
  } catch (const std::invalid_argument&) {
    if (!text.empty() || (flags & 0xF) != 0) std::abort();
  }
  return 0;
}
