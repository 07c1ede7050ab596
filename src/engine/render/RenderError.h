#pragma once
// The render device could not do what was asked: no context, an object it
// cannot make, a program that does not compile.
#include <stdexcept>

namespace Engine::Render {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine::Render
