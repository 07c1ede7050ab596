/*
 * Folds an error object and its traceback into one string inside Lua, then splits that string
 * again once C++ takes it off the stack.
 */
#include "lua/ScriptError.h"

#include <string_view>

namespace Lua {

int ScriptError::Handler(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (message == nullptr) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
      message = lua_tostring(L, -1);
    else
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

ScriptError ScriptError::FromStack(lua_State* L) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string whole = text ? std::string(text, length) : std::string("(error object is not a string)");
  // Popped only after the copy, because text points into the Lua string.
  lua_pop(L, 1);
  // The handler appends the traceback, so the last marker is the one it wrote.
  constexpr std::string_view marker = "\nstack traceback:\n";
  std::size_t at = whole.rfind(marker);
  if (at == std::string::npos) return ScriptError(whole);
  // Skipping one character drops the newline, so the traceback starts at "stack traceback:".
  return ScriptError(whole.substr(0, at), whole.substr(at + 1));
}

}  // namespace Lua
