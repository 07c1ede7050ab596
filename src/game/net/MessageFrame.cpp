#include "game/net/MessageFrame.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/net/MessageFrameError.h"
#include "game/script/CryptUtility.h"

namespace Game::Runtime {
namespace {

constexpr std::int32_t kBlock = 16;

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

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and
// code points above U+10FFFF included), or text.size() when none does.
std::size_t firstInvalidUtf8(const std::uint8_t* text, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    // JSON is mostly ASCII: step over 64 such bytes at a time.
    if (i + 64 <= size && allAscii64(text + i)) {
      i += 64;
      continue;
    }
    std::uint8_t lead = text[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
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
      return i;
    }
    if (i + length > size || text[i + 1] < low || text[i + 1] > high) return i;
    for (std::size_t k = 2; k < length; ++k)
      if ((text[i + k] & 0xC0) != 0x80) return i;
    i += length;
  }
  return size;
}

}  // namespace

Reflect::Bytes MessageFrame::Encode(std::string_view text, std::string_view key) {
  Reflect::Bytes frame;
  Encode(text, key, frame);
  return frame;
}

void MessageFrame::Encode(std::string_view text, std::string_view key, Reflect::Bytes& frame) {
  frame.resize(kHeaderLength + text.size() + kBlock);
  std::span<const std::uint8_t> plain(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::size_t length = CryptUtility::AESEncrypt(plain, key, std::span(frame).subspan(kHeaderLength));
  frame.resize(kHeaderLength + length);
  auto wire = static_cast<std::uint32_t>(length);
  frame[0] = static_cast<std::uint8_t>(wire >> 24);
  frame[1] = static_cast<std::uint8_t>(wire >> 16);
  frame[2] = static_cast<std::uint8_t>(wire >> 8);
  frame[3] = static_cast<std::uint8_t>(wire);
}

std::int32_t MessageFrame::ReadLength(std::span<const std::uint8_t> header) {
  if (header.size() != kHeaderLength)
    throw MessageFrameError("packet header is " + std::to_string(header.size()) + " bytes, 4 expected");
  std::uint32_t wire =
      (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) | (std::uint32_t{header[2]} << 8) | header[3];
  auto length = std::bit_cast<std::int32_t>(wire);
  if (length <= 0 || length % kBlock != 0)
    throw MessageFrameError("packet length " + std::to_string(length) + " is not a positive multiple of 16");
  return length;
}

std::string MessageFrame::DecodeBody(std::span<const std::uint8_t> body, std::string_view key) {
  std::string text;
  DecodeBody(body, key, text);
  return text;
}

void MessageFrame::DecodeBody(std::span<const std::uint8_t> body, std::string_view key, std::string& text) {
  text.resize(body.size() + kBlock);
  std::span<std::uint8_t> room(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  try {
    text.resize(CryptUtility::AESDecrypt(body, key, room));
  } catch (const CryptError& e) {
    throw MessageFrameError(std::string("packet body of ") + std::to_string(body.size()) +
                            " bytes does not decrypt: " + e.what());
  }
  CheckText(text);
}

std::int64_t MessageFrame::BodyLength(std::size_t textLength) {
  return static_cast<std::int64_t>(textLength / kBlock + 1) * kBlock;
}

void MessageFrame::CheckText(std::string_view text) {
  std::size_t bad = firstInvalidUtf8(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (bad != text.size())
    throw MessageFrameError("packet text is not UTF-8 (byte " + std::to_string(bad) + " of " +
                            std::to_string(text.size()) + ")");
}

}  // namespace Game::Runtime
