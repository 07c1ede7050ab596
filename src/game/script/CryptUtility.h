#pragma once
// The cipher of script files, network messages and the version server's reply
// (AES-ECB with PKCS#7 padding under text keys) and the MD5 digest. The keys
// start as the build configuration's and can be replaced at run time; every
// operation reads the current value. The operations taking an explicit
// password are safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "reflect/Bytes.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

// Bad cipher input: a key of the wrong size, a ciphertext of the wrong length
// or with bad padding.
class CryptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CryptUtility {
 public:
  // References stay valid; they see a replaced value.
  static const std::string& NetMsgPassWord();
  static void SetNetMsgPassWord(std::string password);
  static const std::string& ABPassWord();
  static void SetABPassWord(std::string password);
  static const std::string& LuaHeadName();
  // Throws CryptError for an empty or non-ASCII tag: either would leave
  // scripts stored in the clear or never recognised as encrypted.
  static void SetLuaHeadName(std::string tag);

  // Text arguments are UTF-8; each character outside ASCII becomes "?".
  static Reflect::Bytes AESEncrypt(std::string_view Data, std::string_view password);
  static Reflect::Bytes AESEncrypt(const Reflect::Bytes& toEncryptArray, std::string_view password);
  static Reflect::Bytes AESDecrypt(const Reflect::Bytes& toEncryptArray, std::string_view password);
  // The same ciphers into the caller's buffer, which needs room for the input
  // and one block more; return the bytes written. For callers that reuse their
  // buffers, such as the network frames.
  static std::size_t AESEncrypt(std::span<const std::uint8_t> input, std::string_view password,
                                std::span<std::uint8_t> output);
  static std::size_t AESDecrypt(std::span<const std::uint8_t> input, std::string_view password,
                                std::span<std::uint8_t> output);
  // 32 upper-case hexadecimal digits of the MD5 of the UTF-8 text.
  static std::string EnMD5(std::string_view text);

  static Reflect::Bytes EncryptLuaScripts(const Reflect::Bytes& bytes);
  static Reflect::Bytes DecryptLuaScripts(const Reflect::Bytes& bytes);

  static void Bind(Reflect::ClassBuilder<CryptUtility>& b);
};

}  // namespace Game::Runtime
