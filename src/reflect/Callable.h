#pragma once
// Something C++ can call with variants: a script function held by reference, or
// a C++ function handed to scripts. A failing call throws.
#include <span>
#include <string>

namespace Reflect {

class Variant;

class Callable {
 public:
  virtual ~Callable() = default;
  // The first result, or nil.
  virtual Variant Call(std::span<const Variant> args) = 0;
  // Whether both call the same function: two wrappers taken from one script
  // function at different times are the same subscriber.
  virtual bool SameAs(const Callable& other) const { return this == &other; }
};

}  // namespace Reflect
