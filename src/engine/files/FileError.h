#pragma once
// A file that cannot be written or put in place, with the path and the
// system's reason.
#include <stdexcept>

namespace Engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
