/*
 * Selects at compile time how a C++ type crosses the Lua stack. A type without its own
 * specialization takes the primary template, which goes through a variant and tells Marshal which
 * type is expected. The specializations for numbers and strings call the Lua API directly, and the
 * readers differ in how strictly they check the Lua type.
 */
#pragma once
// How a C++ type goes onto the Lua stack and comes off it. Scalars and strings
// go directly; registered types go through their variant form. Read throws
// Reflect::ConversionError on a mismatch.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "lua/Marshal.h"
#include "reflect/Convert.h"

namespace Lua {

class LuaTable;
class LuaFunction;

namespace detail {
[[noreturn]] void ThrowExpected(lua_State* L, int index, const char* expected);
}  // namespace detail

// The unnamed second parameter gives the partial specializations below a place for their enable_if
// condition.
template <class T, class = void>
struct Stack {
  static void Push(lua_State* L, const T& value) { Marshal::Push(L, Reflect::Convert<T>::To(value)); }
  static T Read(lua_State* L, int index) {
    return Reflect::Convert<T>::From(Marshal::ToVariant(L, index, Reflect::Convert<T>::Type()));
  }
};

template <>
struct Stack<bool> {
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
  // Takes Lua truthiness and never throws: nil and false read as false, while 0 and "" read as
  // true.
  static bool Read(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
  static T Read(lua_State* L, int index) {
    int isInteger = 0;
    lua_Integer i = lua_tointegerx(L, index, &isInteger);
    // Takes 3 as well as 3.0, since lua_tointegerx converts floats with an integral value. A value
    // outside T's range, such as 3000000000 for a 32-bit signed T, falls through to the variant
    // conversion, which decides the outcome.
    if (isInteger && std::in_range<T>(i)) return static_cast<T>(i);
    return Reflect::Convert<T>::From(Marshal::ToVariant(L, index));
  }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static T Read(lua_State* L, int index) {
    int isNumber = 0;
    lua_Number n = lua_tonumberx(L, index, &isNumber);
    // lua_tonumberx alone would also accept the string "1.5"; the type test refuses it.
    if (!isNumber || lua_type(L, index) != LUA_TNUMBER) detail::ThrowExpected(L, index, "number");
    return static_cast<T>(n);
  }
};

template <>
struct Stack<std::string> {
  static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
  static std::string Read(lua_State* L, int index) {
    // Tested first because lua_tolstring would turn a number into a string in its stack slot.
    if (lua_type(L, index) != LUA_TSTRING) detail::ThrowExpected(L, index, "string");
    std::size_t length = 0;
    const char* s = lua_tolstring(L, index, &length);
    return std::string(s, length);
  }
};

template <>
struct Stack<std::string_view> {
  static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
};

template <>
struct Stack<const char*> {
  // Copies up to the first zero byte; a null pointer pushes nil.
  static void Push(lua_State* L, const char* value) { lua_pushstring(L, value); }
};

template <>
struct Stack<Reflect::Variant> {
  static void Push(lua_State* L, const Reflect::Variant& value) { Marshal::Push(L, value); }
  static Reflect::Variant Read(lua_State* L, int index) { return Marshal::ToVariant(L, index); }
};

template <>
struct Stack<LuaTable> {
  static void Push(lua_State* L, const LuaTable& value);
  // nil reads as an empty reference.
  static LuaTable Read(lua_State* L, int index);
};

template <>
struct Stack<LuaFunction> {
  static void Push(lua_State* L, const LuaFunction& value);
  static LuaFunction Read(lua_State* L, int index);
};

}  // namespace Lua
