#pragma once
// Restores a Lua stack to the height it had, however the scope is left.
#include <lua.hpp>

namespace Lua {

class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  StackGuard(lua_State* L, int top) : L_(L), top_(top) {}
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;
  ~StackGuard() { lua_settop(L_, top_); }

 private:
  lua_State* L_;
  int top_;
};

}  // namespace Lua
