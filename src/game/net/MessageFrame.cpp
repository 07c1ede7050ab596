/*
 * Converts between message text and wire frames without keeping state between calls. Encode puts
 * the ciphertext behind a gap for the header and fills in the length once it is known. For
 * reading, ReadLength checks the header and DecodeBody decrypts the body and then checks its text;
 * both report bad input as MessageFrameError.
 */
#include "game/net/MessageFrame.h"

#include <bit>

#include "engine/files/Utf8.h"
#include "game/net/MessageFrameError.h"
#include "game/script/CryptUtility.h"

namespace Game::Runtime {
namespace {

// The AES block size in bytes, on which the padding room and the length check both rest.
constexpr std::int32_t kBlock = 16;

}  // namespace

Reflect::Bytes MessageFrame::Encode(std::string_view text, std::string_view key) {
  Reflect::Bytes frame;
  Encode(text, key, frame);
  return frame;
}

void MessageFrame::Encode(std::string_view text, std::string_view key, Reflect::Bytes& frame) {
  // Leaves room for a full block of padding, then trims to the real length: 20 bytes of text
  // reserve 4 + 20 + 16 = 40, encrypt to 32 and leave a frame of 36.
  frame.resize(kHeaderLength + text.size() + kBlock);
  std::span<const std::uint8_t> plain(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::size_t length = CryptUtility::AESEncrypt(plain, key, std::span(frame).subspan(kHeaderLength));
  frame.resize(kHeaderLength + length);
  auto wire = static_cast<std::uint32_t>(length);
  // Highest byte first: a length of 32 is written as 0, 0, 0, 32.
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
  // A set top bit makes the length negative. The sign test is needed as well as the remainder:
  // 0xFFFFFFF0 reads as -16, which is a multiple of 16.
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
  // Sized for decryption to write into, then cut to the length it returns.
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

// A full last block still gains a whole block of padding: 0 and 15 bytes give 16, while 16 bytes
// give 32.
std::int64_t MessageFrame::BodyLength(std::size_t textLength) {
  return static_cast<std::int64_t>(textLength / kBlock + 1) * kBlock;
}

void MessageFrame::CheckText(std::string_view text) {
  // A result equal to the text's size means that no invalid byte was found.
  std::size_t bad = Engine::Utf8::FirstInvalid(text);
  if (bad != text.size())
    throw MessageFrameError("packet text is not UTF-8 (byte " + std::to_string(bad) + " of " +
                            std::to_string(text.size()) + ")");
}

}  // namespace Game::Runtime
