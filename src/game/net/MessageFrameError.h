#pragma once
// A received frame that is not a message: a length field no ciphertext can
// have, a body that does not decrypt, or a text that is not UTF-8.
#include <stdexcept>

namespace Game::Runtime {

class MessageFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Game::Runtime
