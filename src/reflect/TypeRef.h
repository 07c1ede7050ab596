#pragma once
// The declared type of a parameter, result or field: what a variant must be to
// fit it, and its name in messages and in the generated script API docs.
#include <cstdint>
#include <span>
#include <string>

namespace Reflect {

class TypeInfo;
class Variant;

enum class TypeKind : std::uint8_t {
  Void, Bool, Int32, Int64, Float, Double, String, Bytes, Any, Variant, Function, Object, Value, Enum, List, Map
};

struct TypeRef {
  TypeKind kind = TypeKind::Void;
  // Object, Value, Enum: the slot the registry fills when the type is registered.
  const TypeInfo* const* slot = nullptr;
  // List: the element type.
  const TypeRef* element = nullptr;
  // Function: parameter types and result.
  std::span<const TypeRef* const> params = {};
  const TypeRef* result = nullptr;

  const TypeInfo* Type() const { return slot ? *slot : nullptr; }
  std::string Name() const;
  // Whether a variant converts to this type (used to choose between overloads).
  bool Accepts(const Variant& value) const;
};

}  // namespace Reflect
