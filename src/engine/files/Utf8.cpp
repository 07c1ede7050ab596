#include "engine/files/Utf8.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {
namespace {

// Whether the 64 bytes at `text` are all ASCII.
bool allAscii64(const std::uint8_t* text) {
#if defined(__SSE2__)
  auto load = [text](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * k)); };
  __m128i any = _mm_or_si128(_mm_or_si128(load(0), load(1)), _mm_or_si128(load(2), load(3)));
  return _mm_movemask_epi8(any) == 0;
#else
  // Separate words stay in registers, where an array would go through the stack.
  std::uint64_t any = 0;
  for (int k = 0; k < 8; ++k) {
    std::uint64_t word;
    std::memcpy(&word, text + 8 * k, 8);
    any |= word;
  }
  return (any & 0x8080808080808080ull) == 0;
#endif
}

// The sequence at text[i] with a lead byte of 0x80 or more: the bytes it
// should have, and how many of them are present and fit.
struct Lead {
  std::size_t length;  // 0: the byte starts no character
  std::size_t fitting;
};

Lead readLead(const std::uint8_t* text, std::size_t size, std::size_t i) {
  std::uint8_t lead = text[i];
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  std::size_t fitting = 1;
  if (i + 1 < size && text[i + 1] >= low && text[i + 1] <= high) {
    fitting = 2;
    while (fitting < length && i + fitting < size && (text[i + fitting] & 0xC0) == 0x80) ++fitting;
  }
  return {length, fitting};
}

}  // namespace

std::size_t Utf8::FirstInvalid(const std::uint8_t* text, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    // Texts are mostly ASCII: step over 64 such bytes at a time.
    if (i + 64 <= size && allAscii64(text + i)) {
      i += 64;
      continue;
    }
    if (text[i] < 0x80) {
      ++i;
      continue;
    }
    Lead lead = readLead(text, size, i);
    if (lead.length == 0 || lead.fitting != lead.length) return i;
    i += lead.length;
  }
  return size;
}

Utf8::Sequence Utf8::At(std::string_view text, std::size_t i) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (bytes[i] < 0x80) return {1, true};
  Lead lead = readLead(bytes, text.size(), i);
  if (lead.length == 0) return {1, false};
  return {lead.fitting, lead.fitting == lead.length};
}

}  // namespace Engine
