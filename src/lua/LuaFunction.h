#pragma once
// A Lua function held by C++, called with variants. Function<R(Args...)> is
// the typed form for calls on hot paths.
#include <span>
#include <vector>

#include <lua.hpp>

#include "lua/LuaReference.h"
#include "reflect/Variant.h"

namespace Lua {

class LuaFunction : public LuaReference {
 public:
  LuaFunction() = default;
  // The function at `index` of L's stack (nil gives an empty reference).
  static LuaFunction FromStack(lua_State* L, int index);

  // Every result. Throws ScriptError when the call fails.
  std::vector<Reflect::Variant> Call(std::span<const Reflect::Variant> args = {}) const;

 private:
  using LuaReference::LuaReference;
};

}  // namespace Lua
