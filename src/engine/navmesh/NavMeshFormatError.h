#pragma once
// A nav-mesh asset that cannot be read; the message names the field.
#include <stdexcept>

namespace Engine::NavServer {

class NavMeshFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine::NavServer
