#pragma once
// The public half of the key that signs version lists (Ed25519, RFC 8032). The
// client's configuration carries it as the Base64 text of its 32 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reflect/Bytes.h"

namespace Framework {

class Ed25519PublicKey {
 public:
  static constexpr std::size_t kSize = 32;
  static constexpr std::size_t kSignatureSize = 64;

  // Throws ResourceError unless `text` is the Base64 text of 32 bytes.
  static Ed25519PublicKey FromBase64(std::string_view text);
  explicit Ed25519PublicKey(const std::array<std::uint8_t, kSize>& bytes) : bytes_(bytes) {}

  std::string ToBase64() const;
  bool Verify(std::string_view message, const Reflect::Bytes& signature) const;

  bool operator==(const Ed25519PublicKey& other) const = default;

 private:
  std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace Framework
