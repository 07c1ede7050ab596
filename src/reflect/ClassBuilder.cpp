/*
 * Builds the errors for calls whose arguments do not fit, and checks parameter names and defaults
 * while a type is being bound. A bad call raises ArgumentError, whereas a bad binding raises
 * std::logic_error before its overload is stored.
 */
#include "reflect/ClassBuilder.h"

#include <stdexcept>
#include <string>

namespace Reflect::detail {

void ThrowArgument(std::size_t index, const ConversionError& e) {
  throw ArgumentError(static_cast<int>(index) + 1, "bad argument #" + std::to_string(index + 1) + " (" + e.what() + ")");
}

void ThrowArgumentCount(std::size_t params, std::size_t defaults, std::size_t given) {
  std::string expected = std::to_string(params);
  // Three parameters with one default read "2 to 3"; the upper bound on defaults keeps the
  // unsigned subtraction from wrapping.
  if (defaults > 0 && defaults <= params) expected = std::to_string(params - defaults) + " to " + expected;
  throw ArgumentError(0, expected + " arguments expected, got " + std::to_string(given));
}

namespace {

// An integer parameter takes an integer default, so that the default crosses
// a call as a scalar as well.
bool fitsDefault(const TypeRef& type, const Variant& value) {
  bool integer = type.kind == TypeKind::Int32 || type.kind == TypeKind::Int64 || type.kind == TypeKind::Enum;
  if (integer) return value.Kind() == VariantKind::Int;
  return type.Accepts(value);
}

}  // namespace

void NameParams(TypeInfo::Overload& o, Args args, const TypeInfo& type, const char* name) {
  // Without names there are no defaults either, so a call must pass every argument.
  if (args.size() == 0) return;
  auto fail = [&](const std::string& what) {
    throw std::logic_error("binding " + type.FullName() + "." + name + ": " + what);
  };
  if (args.size() != o.params.size())
    fail(std::to_string(args.size()) + " argument names for " + std::to_string(o.params.size()) + " parameters");
  std::size_t index = 0;
  for (const Arg& a : args) {
    std::string what = "parameter '" + std::string(a.name) + "'";
    if (a.optional) {
      if (!fitsDefault(*o.params[index], a.value))
        fail(what + " is " + o.params[index]->Name() + ", its default is " + a.value.KindName());
      o.defaults.push_back(a.value);
    } else if (!o.defaults.empty()) {
      // Apply matches defaults to the last parameters, so a gap would shift them: {"a", {"b", 1},
      // "c"} fails at c.
      fail(what + " has no default but follows one that has");
    }
    o.names.emplace_back(a.name);
    ++index;
  }
}

}  // namespace Reflect::detail
