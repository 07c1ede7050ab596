/*
 * Defines the table and function conversions, which need the full classes that the header only
 * declares, and the type mismatch error that the readers share.
 */
#include "lua/Stack.h"

#include <string>

#include "lua/LuaFunction.h"
#include "lua/LuaTable.h"

namespace Lua {

namespace detail {
void ThrowExpected(lua_State* L, int index, const char* expected) {
  throw Reflect::ConversionError(std::string(expected) + " expected, got " + luaL_typename(L, index));
}
}  // namespace detail

void Stack<LuaTable>::Push(lua_State* L, const LuaTable& value) { value.Push(L); }

LuaTable Stack<LuaTable>::Read(lua_State* L, int index) {
  // nil passes, but an index with no value does not: it throws "table expected, got no value".
  if (!lua_isnil(L, index) && !lua_istable(L, index)) detail::ThrowExpected(L, index, "table");
  return LuaTable::FromStack(L, index);
}

void Stack<LuaFunction>::Push(lua_State* L, const LuaFunction& value) { value.Push(L); }

LuaFunction Stack<LuaFunction>::Read(lua_State* L, int index) {
  if (!lua_isnil(L, index) && !lua_isfunction(L, index)) detail::ThrowExpected(L, index, "function");
  return LuaFunction::FromStack(L, index);
}

}  // namespace Lua
