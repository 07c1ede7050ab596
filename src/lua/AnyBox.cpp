/*
 * Copies a std::any into a Lua userdata. One metatable per Lua state both runs the C++ destructor
 * on collection and lets At tell a box from other values.
 */
#include "lua/AnyBox.h"

#include <new>

#include "lua/Guarded.h"

namespace Lua {

namespace {

constexpr const char* kMetatable = "Lua.AnyBox";

int collect(lua_State* L) {
  static_cast<std::any*>(lua_touserdata(L, 1))->~any();
  return 0;
}

}  // namespace

void AnyBox::Push(lua_State* L, const std::any& value) {
  new (lua_newuserdatauv(L, sizeof(std::any), 0)) std::any(value);
  // Returns 0 when the metatable already exists, so its fields are filled in on the first push
  // only.
  if (luaL_newmetatable(L, kMetatable)) {
    lua_pushcfunction(L, Guarded<collect>);
    lua_setfield(L, -2, "__gc");
    lua_pushliteral(L, "any");
    lua_setfield(L, -2, "__name");
  }
  lua_setmetatable(L, -2);
}

const std::any* AnyBox::At(lua_State* L, int index) {
  return static_cast<const std::any*>(luaL_testudata(L, index, kMetatable));
}

}  // namespace Lua
