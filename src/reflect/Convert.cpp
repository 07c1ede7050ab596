/*
 * Words the ConversionErrors that the Convert templates raise for a number out of range, a
 * destroyed object or one of the wrong type. Each function ends in a throw.
 */
#include "reflect/Convert.h"

#include "reflect/TypeInfo.h"

namespace Reflect::detail {

void ThrowRange(std::int64_t value, const char* type) {
  throw ConversionError(std::string(type) + " expected, got " + std::to_string(value));
}

void ThrowRange(double value, const char* type) {
  throw ConversionError(std::string(type) + " expected, got " + std::to_string(value));
}

// std::to_string would spell 1e300 with some 300 digits; %g gives "1e+300", well within the 32
// bytes.
void ThrowFloatRange(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  throw ConversionError(std::string("float expected, got ") + text + ", beyond its range");
}

void ThrowDestroyed(const ObjectRef& o) {
  throw ConversionError("the " + (o.Type() ? o.Type()->FullName() : std::string("object")) + " has been destroyed");
}

void ThrowWrongObject(const Variant& v, const TypeInfo* expected) {
  throw ConversionError((expected ? expected->FullName() : std::string("object")) + " expected, got " + v.KindName());
}

}  // namespace Reflect::detail
