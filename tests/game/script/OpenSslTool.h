#pragma once
// The openssl command-line tool as an independent reference for the cipher and
// the digest: inputs go through files in a private temporary folder, and a
// failing run fails the calling test.
#include <string>
#include <string_view>

#include "reflect/Bytes.h"

namespace GameTest {

class OpenSslTool {
 public:
  // `openssl enc -aes-<bits>-ecb -K <hex> -nosalt`, with `-d` when decrypting.
  static Reflect::Bytes Enc(const Reflect::Bytes& input, std::string_view key, bool decrypt);
  // The lower-case hexadecimal MD5 of `input` from `openssl dgst -md5`.
  static std::string Md5(std::string_view input);
};

}  // namespace GameTest
