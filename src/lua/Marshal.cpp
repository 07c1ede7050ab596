/*
 * Carries values both ways with raw table access, so no metamethod of a converted table runs.
 * ToVariantAny branches on the Lua type and consults the declared type only for tables; lists
 * recurse through ToVariant with their element type, while map items are read as undeclared
 * values. Push branches on the variant's kind and recurses into lists and maps. Functions and
 * boxed values that make a round trip are unwrapped, not wrapped again. Fits scores a match
 * without converting anything.
 */
#include "lua/Marshal.h"

#include <any>
#include <cmath>
#include <string>

#include "lua/AnyBox.h"
#include "lua/LuaCallable.h"
#include "lua/LuaFunction.h"
#include "lua/LuaTable.h"
#include "lua/NativeFunction.h"
#include "lua/ObjectBinding.h"
#include "lua/Vm.h"
#include "reflect/Callable.h"
#include "reflect/ConversionError.h"
#include "reflect/Convert.h"
#include "reflect/Ref.h"
#include "reflect/TypeInfo.h"

namespace Lua {

namespace {

using Reflect::TypeKind;
using Reflect::Variant;

// The native check comes first, so a callable that C++ pushed earlier comes back as the same
// object instead of inside a LuaCallable.
Variant toFunction(lua_State* L, int index) {
  if (std::shared_ptr<Reflect::Callable> native = NativeFunction::At(L, index)) return Variant(std::move(native));
  return Variant(std::shared_ptr<Reflect::Callable>(std::make_shared<LuaCallable>(LuaFunction::FromStack(L, index))));
}

// The type is asked first because it decides how the memory is read: as a value's bytes or as an
// ObjectRef. Userdata that is neither the binding's nor an AnyBox gives an empty std::any.
Variant toUserdata(lua_State* L, int index) {
  if (const Reflect::TypeInfo* type = ObjectBinding::TypeAt(L, index)) {
    if (type->Category() == Reflect::TypeCategory::Value)
      return Variant(Reflect::ValueBox(type, lua_touserdata(L, index), type->ValueSize()));
    return Variant(ObjectBinding::ObjectAt(L, index));
  }
  if (const std::any* boxed = AnyBox::At(L, index)) return Variant(*boxed);
  return Variant(std::any());
}

Variant toList(lua_State* L, int index, const Reflect::TypeRef& element) {
  // The pushes below would shift a relative index such as -1.
  index = lua_absindex(L, index);
  luaL_checkstack(L, 2, "list too deep");
  auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
  Reflect::VariantList list;
  list.reserve(static_cast<std::size_t>(length));
  for (lua_Integer i = 1; i <= length; ++i) {
    lua_rawgeti(L, index, i);
    list.push_back(Marshal::ToVariant(L, -1, element));
    lua_pop(L, 1);
  }
  return Variant(std::move(list));
}

Variant toMap(lua_State* L, int index) {
  index = lua_absindex(L, index);
  luaL_checkstack(L, 3, "table too deep");
  Reflect::VariantMap map;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // Numeric keys are refused, not turned into text: lua_tolstring would change such a key in
    // place and confuse lua_next.
    if (lua_type(L, -2) != LUA_TSTRING) {
      std::string keyType = luaL_typename(L, -2);
      lua_pop(L, 2);
      throw Reflect::ConversionError("table with string keys expected, got a " + keyType + " key");
    }
    std::size_t length = 0;
    const char* key = lua_tolstring(L, -2, &length);
    // Read without a declared type, so a nested table stays a reference and the walk does not
    // descend into it.
    map.emplace_back(std::string(key, length), Marshal::ToVariant(L, -1));
    lua_pop(L, 1);
  }
  return Variant(std::move(map));
}

Variant toTable(lua_State* L, int index, const Reflect::TypeRef& declared) {
  switch (declared.kind) {
    case TypeKind::List: return toList(L, index, *declared.element);
    case TypeKind::Map: return toMap(L, index);
    case TypeKind::Any:
    case TypeKind::Variant: return Variant(std::any(LuaTable::FromStack(L, index)));
    default: return Variant(Reflect::VariantMap{});  // only to be named "table" in the mismatch
  }
}

// std::any_cast matches the exact stored type, so each type with a Lua form of its own is tried in
// turn; the rest travels in an AnyBox, which toUserdata opens again.
void pushAny(lua_State* L, const std::any& value) {
  if (!value.has_value()) {
    lua_pushnil(L);
  } else if (const auto* table = std::any_cast<LuaTable>(&value)) {
    table->Push(L);
  } else if (const auto* function = std::any_cast<LuaFunction>(&value)) {
    function->Push(L);
  } else if (const auto* variant = std::any_cast<Variant>(&value)) {
    Marshal::Push(L, *variant);
  } else if (const auto* record = std::any_cast<Reflect::Ref<Reflect::RefCounted>>(&value)) {
    ObjectBinding::PushObject(L, Reflect::ObjectRef(record->Get()));
  } else {
    AnyBox::Push(L, value);
  }
}

void pushFunction(lua_State* L, const std::shared_ptr<Reflect::Callable>& callable) {
  const auto* script = dynamic_cast<const LuaCallable*>(callable.get());
  // A script function going back to its own VM is pushed as itself, so it gains no wrapper and
  // still equals the original. One from another VM, or without a state, is called through a
  // NativeFunction like any C++ callable.
  if (script != nullptr && script->Function().State() != nullptr &&
      Vm::Of(script->Function().State()) == Vm::Of(L)) {
    script->Function().Push(L);
    return;
  }
  NativeFunction::Push(L, callable);
}

// Expects a number. 3.0 passes and 3.5 fails the floor test, as does NaN; infinity equals its own
// floor, so isfinite has to reject it.
bool isIntegral(lua_State* L, int index) {
  if (lua_isinteger(L, index)) return true;
  lua_Number n = lua_tonumber(L, index);
  return std::floor(n) == n && std::isfinite(n);
}

}  // namespace

// Each kind leaves one value on the stack, which the list and map cases rely on when they store
// the item just pushed.
void Marshal::Push(lua_State* L, const Variant& value) {
  switch (value.Kind()) {
    case Reflect::VariantKind::Nil: lua_pushnil(L); return;
    case Reflect::VariantKind::Bool: lua_pushboolean(L, value.AsBool()); return;
    case Reflect::VariantKind::Int: lua_pushinteger(L, value.AsInt()); return;
    case Reflect::VariantKind::Float: lua_pushnumber(L, value.AsFloat()); return;
    case Reflect::VariantKind::String: {
      const std::string& s = value.AsString();
      lua_pushlstring(L, s.data(), s.size());
      return;
    }
    case Reflect::VariantKind::Object: ObjectBinding::PushObject(L, value.AsObjectRef()); return;
    case Reflect::VariantKind::Value: ObjectBinding::PushValue(L, value.AsValue()); return;
    case Reflect::VariantKind::Any: pushAny(L, value.AsAny()); return;
    case Reflect::VariantKind::Function: pushFunction(L, value.AsFunction()); return;
    case Reflect::VariantKind::List: {
      const Reflect::VariantList& list = value.AsList();
      luaL_checkstack(L, 2, "list too deep");
      lua_createtable(L, static_cast<int>(list.size()), 0);
      for (std::size_t i = 0; i < list.size(); ++i) {
        Push(L, list[i]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
      }
      return;
    }
    case Reflect::VariantKind::Map: {
      const Reflect::VariantMap& map = value.AsMap();
      luaL_checkstack(L, 3, "table too deep");
      lua_createtable(L, 0, static_cast<int>(map.size()));
      for (const auto& [key, item] : map) {
        lua_pushlstring(L, key.data(), key.size());
        Push(L, item);
        lua_rawset(L, -3);
      }
      return;
    }
  }
}

// Reached when the declared kind is not numeric or the value does not read as such a number. The
// number subtypes stay apart: 3 becomes an int64 and 3.0 a double.
Variant Marshal::ToVariantAny(lua_State* L, int index, const Reflect::TypeRef& declared) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return Variant(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return Variant(static_cast<std::int64_t>(lua_tointeger(L, index)));
      return Variant(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* s = lua_tolstring(L, index, &length);
      return Variant(std::string(s, length));
    }
    case LUA_TTABLE: return toTable(L, index, declared);
    case LUA_TFUNCTION: return toFunction(L, index);
    case LUA_TUSERDATA: return toUserdata(L, index);
    default: return {};  // nil, and the light userdata of rapidjson.null
  }
}

Variant Marshal::ToVariant(lua_State* L, int index) {
  return ToVariant(L, index, Reflect::Convert<std::any>::Type());
}

// Stricter than ToVariant: the string "5" scores 0 for an integer parameter, although ToVariant
// would convert it.
int Marshal::Fits(lua_State* L, int index, const Reflect::TypeRef& declared) {
  int type = lua_type(L, index);
  switch (declared.kind) {
    case TypeKind::Void: return 0;
    case TypeKind::Bool: return type == LUA_TBOOLEAN ? 2 : 0;
    case TypeKind::Int32:
    case TypeKind::Int64:
    case TypeKind::Enum:
      if (type != LUA_TNUMBER) return 0;
      // Between an integer and a double parameter, 3 scores 3 against 2, 3.0 scores 1 against 3,
      // and 2.5 scores 0 against 3.
      return lua_isinteger(L, index) ? 3 : isIntegral(L, index) ? 1 : 0;
    case TypeKind::Float:
    case TypeKind::Double:
      if (type != LUA_TNUMBER) return 0;
      return lua_isinteger(L, index) ? 2 : 3;
    case TypeKind::String: return type == LUA_TSTRING ? 2 : 0;
    case TypeKind::Bytes: return type == LUA_TSTRING ? 3 : 0;
    case TypeKind::Any:
    case TypeKind::Variant: return 1;
    case TypeKind::Function: return type == LUA_TFUNCTION ? 2 : type == LUA_TNIL ? 1 : 0;
    case TypeKind::List:
    case TypeKind::Map: return type == LUA_TTABLE ? 2 : type == LUA_TNIL ? 1 : 0;
    case TypeKind::Value: return ObjectBinding::TypeAt(L, index) == declared.Type() ? 3 : 0;
    case TypeKind::Object: {
      if (type == LUA_TNIL) return 1;
      const Reflect::TypeInfo* given = ObjectBinding::TypeAt(L, index);
      if (given == nullptr || declared.Type() == nullptr || given->Category() == Reflect::TypeCategory::Value) return 0;
      // The object's own type scores above a base type, so the more specific parameter ranks
      // higher.
      return given == declared.Type() ? 3 : given->IsA(*declared.Type()) ? 2 : 0;
    }
  }
  return 0;
}

}  // namespace Lua
