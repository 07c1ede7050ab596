#pragma once
// JSON text to and from variant trees: objects become maps (key order kept),
// arrays lists, integers stay integers. Writing a registered object or value
// writes its instance fields.
#include <string>
#include <string_view>

#include "reflect/Variant.h"

namespace Reflect {

class Json {
 public:
  // Throws JsonError naming the offset and the fault.
  static Variant Parse(std::string_view text);
  static std::string Write(const Variant& value, bool pretty = false);
};

}  // namespace Reflect
