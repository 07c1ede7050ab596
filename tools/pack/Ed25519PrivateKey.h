#pragma once
// The key that signs version lists, for `game-tool pack`: generated here or
// read from a PEM file ("-----BEGIN PRIVATE KEY-----", PKCS #8, as `openssl
// genpkey -algorithm ed25519` writes it). Its bytes are wiped when it goes
// away and appear in no message.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/resource/Ed25519PublicKey.h"
#include "reflect/Bytes.h"

namespace GameTool {

class Ed25519PrivateKey {
 public:
  static Ed25519PrivateKey Generate();
  // Throws Framework::ResourceError naming `source` for anything but an Ed25519 private key.
  static Ed25519PrivateKey FromPem(std::string_view pem, std::string_view source);

  Ed25519PrivateKey(const Ed25519PrivateKey& other) = default;
  Ed25519PrivateKey& operator=(const Ed25519PrivateKey& other) = default;
  ~Ed25519PrivateKey();

  std::string ToPem() const;
  Framework::Ed25519PublicKey PublicKey() const;
  // 64 bytes; the same message and key always give the same signature.
  Reflect::Bytes Sign(std::string_view message) const;

 private:
  Ed25519PrivateKey() = default;

  std::array<std::uint8_t, 32> seed_{};
};

}  // namespace GameTool
