#pragma once
// The wire frame of a game-server message, the same in both directions: the
// body length as a 4-byte big-endian signed integer, then the body, the
// AES-128-ECB/PKCS#7 ciphertext of the message's UTF-8 text under the message
// key. The key is a parameter, so every operation is safe on any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reflect/Bytes.h"

namespace Game::Runtime {

class MessageFrame {
 public:
  static constexpr int kHeaderLength = 4;

  // The whole frame of `text`, whose bytes are taken as they are.
  static Reflect::Bytes Encode(std::string_view text, std::string_view key);
  // The same into `frame`, replacing what it held; its room is reused.
  static void Encode(std::string_view text, std::string_view key, Reflect::Bytes& frame);
  // The body length of a text of `textLength` bytes: padding adds 1 to 16 bytes.
  static std::int64_t BodyLength(std::size_t textLength);
  // Throws MessageFrameError, as DecodeBody does, unless `text` is UTF-8.
  static void CheckText(std::string_view text);
  // The body length a header announces. Throws MessageFrameError, naming the
  // value, unless it is a positive multiple of 16: no ciphertext is anything else.
  static std::int32_t ReadLength(std::span<const std::uint8_t> header);
  // The text of a body. Throws MessageFrameError when it does not decrypt or
  // is not UTF-8.
  static std::string DecodeBody(std::span<const std::uint8_t> body, std::string_view key);
  // The same into `text`, replacing what it held; its room is reused. What it
  // holds after a throw is unspecified.
  static void DecodeBody(std::span<const std::uint8_t> body, std::string_view key, std::string& text);
};

}  // namespace Game::Runtime
