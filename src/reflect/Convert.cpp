#include "reflect/Convert.h"

#include "reflect/ArgumentError.h"
#include "reflect/ClassBuilder.h"

namespace Reflect::detail {

void ThrowRange(std::int64_t value, const char* type) {
  throw ConversionError(std::string(type) + " expected, got " + std::to_string(value));
}

void ThrowRange(double value, const char* type) {
  throw ConversionError(std::string(type) + " expected, got " + std::to_string(value));
}

void ThrowDestroyed(const ObjectRef& o) {
  throw ConversionError("the " + (o.Type() ? o.Type()->FullName() : std::string("object")) + " has been destroyed");
}

void ThrowWrongObject(const Variant& v, const TypeInfo* expected) {
  throw ConversionError((expected ? expected->FullName() : std::string("object")) + " expected, got " + v.KindName());
}

void ThrowArgument(std::size_t index, const ConversionError& e) {
  throw ArgumentError(static_cast<int>(index) + 1, "bad argument #" + std::to_string(index + 1) + " (" + e.what() + ")");
}

void ThrowArgumentCount(std::size_t expected, std::size_t given) {
  throw ArgumentError(0, std::to_string(expected) + " arguments expected, got " + std::to_string(given));
}

}  // namespace Reflect::detail
