#include "lua/Guarded.h"

#include <exception>

#include "lua/ScriptError.h"

namespace Lua::detail {

int RaiseCurrent(lua_State* L) {
  try {
    throw;
  } catch (const ScriptError& e) {
    // A failed nested script call: its message already says where.
    lua_pushstring(L, e.what());
  } catch (const std::exception& e) {
    luaL_where(L, 1);
    lua_pushstring(L, e.what());
    lua_concat(L, 2);
  } catch (...) {
    luaL_where(L, 1);
    lua_pushstring(L, "unknown C++ exception");
    lua_concat(L, 2);
  }
  return lua_error(L);
}

}  // namespace Lua::detail
