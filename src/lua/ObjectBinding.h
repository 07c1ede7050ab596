#pragma once
// Registered objects and values as scripts hold them. An object is one full
// userdata per object (an identity cache keyed by its handle's id hands out
// the same one again, so it can key a table); it holds the object weakly, or
// strongly for reference-counted records. A value is a userdata holding a copy.
// Each registered type has one metatable: fields and operations by name, the
// metamethods its static "__add"-style operations provide, and `IsNull`.
#include <lua.hpp>

#include "reflect/TypeInfo.h"
#include "reflect/Variant.h"

namespace Lua {

class ObjectBinding {
 public:
  static void Install(lua_State* L);

  // nil for a null or destroyed object.
  static void PushObject(lua_State* L, const Reflect::ObjectRef& object);
  static void PushValue(lua_State* L, const Reflect::ValueBox& value);

  // The registered type of the binding's userdata at `index` (its dynamic type
  // for objects), or null for any other value.
  static const Reflect::TypeInfo* TypeAt(lua_State* L, int index);
  // The reference inside an object userdata whose type TypeAt gave.
  static const Reflect::ObjectRef& ObjectAt(lua_State* L, int index) {
    return *static_cast<const Reflect::ObjectRef*>(lua_touserdata(L, index));
  }

  // What an instance operation receives as `self` from the value at `index`:
  // the live object or the value's storage, checked against `owner`.
  static void* Self(lua_State* L, int index, const Reflect::TypeInfo& owner, const char* operation);
};

}  // namespace Lua
