#pragma once
// JSON text to and from variant trees: objects become maps (key order kept),
// arrays lists, integers stay integers. Writing a registered object or value
// writes its instance fields.
//
// Parsing is iterative and limited in depth, so a hostile text fails with an
// error instead of exhausting the stack; non-finite numbers and unpaired
// surrogates are refused.
#include <cstddef>
#include <string>
#include <string_view>

#include "reflect/Variant.h"

namespace Reflect {

class Json {
 public:
  // Deeper nesting fails the parse.
  static constexpr std::size_t kMaxDepth = 512;

  // Throws JsonError naming the offset and the fault.
  static Variant Parse(std::string_view text);
  // A value type writes its settable fields, an object all its instance
  // fields; throws JsonError for nesting deeper than kMaxDepth (a record
  // that holds itself).
  static std::string Write(const Variant& value, bool pretty = false);
};

}  // namespace Reflect
