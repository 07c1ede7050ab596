#pragma once
// Lua values to variants and back, as the class registry declares them: a
// table becomes a list or a map where one is declared and stays a reference
// where any value is; a function becomes a callable; registered objects and
// values travel as the binding's userdata.
#include <cstdint>

#include <lua.hpp>

#include "reflect/TypeRef.h"
#include "reflect/Variant.h"

namespace Lua {

class Marshal {
 public:
  static void Push(lua_State* L, const Reflect::Variant& value);
  // The value at `index` as a parameter of type `declared` takes it. A value
  // that does not fit still converts, so the registry's own conversion can say
  // what was expected and what was given.
  static Reflect::Variant ToVariant(lua_State* L, int index, const Reflect::TypeRef& declared) {
    // Numbers first, with one call into Lua each. Like Lua's own functions, a
    // numeric parameter takes a string that reads as a number of its kind.
    int isNumber = 0;
    switch (declared.kind) {
      case Reflect::TypeKind::Int32:
      case Reflect::TypeKind::Int64:
      case Reflect::TypeKind::Enum: {
        lua_Integer i = lua_tointegerx(L, index, &isNumber);
        if (isNumber) return Reflect::Variant(static_cast<std::int64_t>(i));
        break;
      }
      case Reflect::TypeKind::Float:
      case Reflect::TypeKind::Double: {
        lua_Number n = lua_tonumberx(L, index, &isNumber);
        if (isNumber) return Reflect::Variant(static_cast<double>(n));
        break;
      }
      default: break;
    }
    return ToVariantAny(L, index, declared);
  }
  // The value at `index` as it stands (tables and functions by reference).
  static Reflect::Variant ToVariant(lua_State* L, int index);
  // How well the value at `index` fits `declared`: 0 not at all, higher is
  // closer (an integer fits an integer parameter better than a float one; a
  // string fits bytes better than text).
  static int Fits(lua_State* L, int index, const Reflect::TypeRef& declared);

 private:
  static Reflect::Variant ToVariantAny(lua_State* L, int index, const Reflect::TypeRef& declared);
};

}  // namespace Lua
