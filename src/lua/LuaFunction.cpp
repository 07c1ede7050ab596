/*
 * Calls a held script function with variants and collects all its results.
 */
#include "lua/LuaFunction.h"

#include "lua/CallFrame.h"
#include "lua/Marshal.h"

namespace Lua {

LuaFunction LuaFunction::FromStack(lua_State* L, int index) { return LuaFunction(L, index); }

std::vector<Reflect::Variant> LuaFunction::Call(std::span<const Reflect::Variant> args) const {
  int nargs = static_cast<int>(args.size());
  CallFrame frame(*this, nargs);
  lua_State* L = frame.State();
  for (const Reflect::Variant& arg : args) Marshal::Push(L, arg);
  frame.Run(nargs, LUA_MULTRET);
  std::vector<Reflect::Variant> results;
  int top = lua_gettop(L);
  // LUA_MULTRET leaves as many values above the base as the function returned, so a function
  // without results gives an empty vector.
  for (int i = frame.Base() + 1; i <= top; ++i) results.push_back(Marshal::ToVariant(L, i));
  return results;
}

}  // namespace Lua
