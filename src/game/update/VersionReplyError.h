#pragma once
// A version server reply that could not be used: refused by the server, or
// not a well-formed envelope, Base64 text, ciphertext or record.
#include <stdexcept>

namespace Game::Runtime {

class VersionReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Game::Runtime
