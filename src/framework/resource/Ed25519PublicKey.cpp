/*
 * Converts a 32-byte Ed25519 public key from and to Base64 and checks signatures through OpenSSL.
 * A malformed key text throws, whereas Verify answers false for a signature of the wrong size, a
 * failed OpenSSL call and a mismatch alike, so its caller cannot tell these apart.
 */
#include "framework/resource/Ed25519PublicKey.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "framework/resource/ResourceError.h"

namespace Framework {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

}  // namespace

Ed25519PublicKey Ed25519PublicKey::FromBase64(std::string_view text) {
  // 32 bytes are 44 characters, the last one padding.
  std::array<unsigned char, 33> decoded{};
  bool shaped = text.size() == 44 && text[43] == '=' && text[42] != '=';
  // EVP_DecodeBlock counts the padding as a zero byte: 44 characters are 11 groups of 3 bytes, so
  // success is 33, and the copy below drops the last one.
  if (!shaped || EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()), 44) != 33)
    throw ResourceError("a version list public key must be the Base64 text of 32 bytes (44 characters)");
  std::array<std::uint8_t, kSize> bytes;
  std::copy_n(decoded.begin(), kSize, bytes.begin());
  return Ed25519PublicKey(bytes);
}

std::string Ed25519PublicKey::ToBase64() const {
  // Room for 44 characters and the terminating null, which the returned length leaves out.
  unsigned char text[45];
  int length = EVP_EncodeBlock(text, bytes_.data(), static_cast<int>(bytes_.size()));
  return std::string(reinterpret_cast<char*>(text), static_cast<std::size_t>(length));
}

bool Ed25519PublicKey::Verify(std::string_view message, const Reflect::Bytes& signature) const {
  if (signature.size() != kSignatureSize) return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes_.data(), bytes_.size()), &EVP_PKEY_free);
  Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // No digest is named because Ed25519 does its own hashing; the message therefore goes in whole,
  // in one call.
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace Framework
