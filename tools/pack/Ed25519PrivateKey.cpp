#include "pack/Ed25519PrivateKey.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "framework/resource/ResourceError.h"

namespace GameTool {
namespace {

using Framework::Ed25519PublicKey;
using Framework::ResourceError;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// An encrypted key would make OpenSSL ask for a pass phrase on the terminal.
int noPassword(char*, int, int, void*) { return 0; }

Key keyOf(const std::array<std::uint8_t, 32>& seed) {
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()), &EVP_PKEY_free);
  if (!key) throw ResourceError("cannot use the signing key");
  return key;
}

}  // namespace

Ed25519PrivateKey Ed25519PrivateKey::Generate() {
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                      &EVP_PKEY_CTX_free);
  EVP_PKEY* made = nullptr;
  if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
    throw ResourceError("cannot generate a signing key");
  Key key(made, &EVP_PKEY_free);
  Ed25519PrivateKey out;
  std::size_t size = out.seed_.size();
  if (EVP_PKEY_get_raw_private_key(key.get(), out.seed_.data(), &size) != 1 || size != out.seed_.size())
    throw ResourceError("cannot generate a signing key");
  return out;
}

Ed25519PrivateKey Ed25519PrivateKey::FromPem(std::string_view pem, std::string_view source) {
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, &noPassword, nullptr) : nullptr, &EVP_PKEY_free);
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
    throw ResourceError(std::string(source) + ": not an unencrypted Ed25519 private key in PEM form");
  Ed25519PrivateKey out;
  std::size_t size = out.seed_.size();
  if (EVP_PKEY_get_raw_private_key(key.get(), out.seed_.data(), &size) != 1 || size != out.seed_.size())
    throw ResourceError(std::string(source) + ": cannot read the Ed25519 private key");
  return out;
}

Ed25519PrivateKey::~Ed25519PrivateKey() { OPENSSL_cleanse(seed_.data(), seed_.size()); }

std::string Ed25519PrivateKey::ToPem() const {
  Key key = keyOf(seed_);
  Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw ResourceError("cannot write the signing key");
  char* data = nullptr;
  long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(length));
}

Ed25519PublicKey Ed25519PrivateKey::PublicKey() const {
  Key key = keyOf(seed_);
  std::array<std::uint8_t, Ed25519PublicKey::kSize> bytes{};
  std::size_t size = bytes.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), bytes.data(), &size) != 1 || size != bytes.size())
    throw ResourceError("cannot derive the public key of the signing key");
  return Ed25519PublicKey(bytes);
}

Reflect::Bytes Ed25519PrivateKey::Sign(std::string_view message) const {
  Key key = keyOf(seed_);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Reflect::Bytes signature(Ed25519PublicKey::kSignatureSize);
  std::size_t size = signature.size();
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &size, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      size != signature.size())
    throw ResourceError("cannot sign the version list");
  return signature;
}

}  // namespace GameTool
