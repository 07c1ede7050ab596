#pragma once
// A call whose argument at `Position` (1-based) does not fit its parameter, or
// whose argument count is wrong (position 0).
#include <stdexcept>
#include <string>

namespace Reflect {

class ArgumentError : public std::runtime_error {
 public:
  ArgumentError(int position, const std::string& what)
      : std::runtime_error(what), position_(position) {}
  int Position() const { return position_; }

 private:
  int position_;
};

}  // namespace Reflect
