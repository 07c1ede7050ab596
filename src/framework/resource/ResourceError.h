#pragma once
// Bad resource data or a failed resource operation: a version list or pack
// that does not verify, a name that would escape its folder, a resource whose
// bytes do not match their figures, a file that cannot be read or written. The
// message names the file or resource and what was wrong.
#include <stdexcept>

namespace Framework {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Framework
