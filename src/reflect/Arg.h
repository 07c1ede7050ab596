#pragma once
// The script-facing name of one parameter of a bound operation and, for a
// trailing run of parameters, the value a call that leaves it out gets:
//   b.Method("LoadScene", &LoadScene, {"path", {"mode", LoadSceneMode::Single}});
// A default is stored as a variant when the type is bound, so it is converted
// like any argument a script passes.
#include <cstddef>
#include <initializer_list>
#include <type_traits>

#include "reflect/Convert.h"
#include "reflect/Variant.h"

namespace Reflect {

struct Arg {
  Arg(const char* name) : name(name) {}
  Arg(const char* name, const char* value) : name(name), value(value), optional(true) {}
  Arg(const char* name, std::nullptr_t) : name(name), optional(true) {}
  template <class V>
    requires(!std::is_pointer_v<std::decay_t<V>>)
  Arg(const char* name, const V& value) : name(name), value(Convert<V>::To(value)), optional(true) {}

  const char* name;
  Variant value;
  bool optional = false;
};

using Args = std::initializer_list<Arg>;

}  // namespace Reflect
