#pragma once
// JSON text that does not parse, with the offset and the parser's reason.
#include <stdexcept>

namespace Reflect {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Reflect
