// The version server's reply as the client decodes it
// (ResourceExtension::DecodeVersionReply): the envelope, its Base64 "data",
// the ciphertext under the version reply key and the version record inside.
// The input is a reply, a NUL byte, then a record: the reply is decoded as it
// comes (from a hostile server), and the record inside a well-formed
// envelope, so the record's mapping sees every text.
#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ClientLayers.h"
#include "game/core/BuildConfig.h"
#include "game/script/CryptUtility.h"
#include "game/update/ResourceExtension.h"
#include "game/update/VersionReplyError.h"

namespace {

std::string base64(const Reflect::Bytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

void decode(std::string_view reply) {
  try {
    auto info = Game::Runtime::ResourceExtension::DecodeVersionReply(Reflect::Bytes(reply.begin(), reply.end()));
    if (!info) std::abort();  // a success always carries its record
  } catch (const Game::Runtime::VersionReplyError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    Game::Runtime::RegisterClientLayers();
    return true;
  }();
  (void)registered;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t nul = all.find('\0');
  decode(all.substr(0, nul));
  if (nul == std::string_view::npos) return 0;
  std::string_view record = all.substr(nul + 1);
  Reflect::Bytes cipher = Game::Runtime::CryptUtility::AESEncrypt(
      Reflect::Bytes(record.begin(), record.end()), Game::Runtime::BuildConfig::Current().VersionReplyKey());
  decode(R"({"code":0,"message":"","data":")" + base64(cipher) + "\"}");
  return 0;
}
