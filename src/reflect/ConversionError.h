#pragma once
// A variant that does not fit the C++ type asked for: "int expected, got string".
#include <stdexcept>
#include <string>

namespace Reflect {

class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Reflect
