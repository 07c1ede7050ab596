#pragma once
// Lua values to variants and back, as the class registry declares them: a
// table becomes a list or a map where one is declared and stays a reference
// where any value is; a function becomes a callable; registered objects and
// values travel as the binding's userdata.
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
  static Reflect::Variant ToVariant(lua_State* L, int index, const Reflect::TypeRef& declared);
  // The value at `index` as it stands (tables and functions by reference).
  static Reflect::Variant ToVariant(lua_State* L, int index);
  // How well the value at `index` fits `declared`: 0 not at all, higher is
  // closer (an integer fits an integer parameter better than a float one; a
  // string fits bytes better than text).
  static int Fits(lua_State* L, int index, const Reflect::TypeRef& declared);
};

}  // namespace Lua
