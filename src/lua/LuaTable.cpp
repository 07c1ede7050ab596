/*
 * Reads and writes fields of a held table on the VM's main thread. A table without a metatable
 * takes the raw route; one with a metatable goes through lua_pcall, since its metamethods may
 * raise. PushField leaves the value on the stack for the caller to pop, and StoreField consumes
 * table, key and value.
 */
#include "lua/LuaTable.h"

#include <string>

#include "lua/ScriptError.h"

namespace Lua {

namespace {

int getProtected(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int setProtected(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

// Runs `body` on (table, key[, value]) at the top of the stack with metamethods
// allowed to fail: their error becomes a ScriptError instead of a panic.
void runProtected(lua_State* L, lua_CFunction body, int nargs, int nresults) {
  // For a read with the table in slot 5 and the key in 6, the handler lands in 7 and the result in
  // 8, which is then copied down to 5.
  int first = lua_gettop(L) - nargs + 1;
  lua_pushcfunction(L, ScriptError::Handler);
  lua_pushcfunction(L, body);
  for (int i = 0; i < nargs; ++i) lua_pushvalue(L, first + i);
  int handler = first + nargs;
  if (lua_pcall(L, nargs, nresults, handler) != LUA_OK) {
    // The error is taken off the stack before the table and key below it are dropped.
    ScriptError error = ScriptError::FromStack(L);
    lua_settop(L, first - 1);
    throw error;
  }
  // Move the results down over the arguments and the handler.
  for (int i = 0; i < nresults; ++i) lua_copy(L, handler + 1 + i, first + i);
  lua_settop(L, first - 1 + nresults);
}

bool hasMetatable(lua_State* L, int index) {
  if (!lua_getmetatable(L, index)) return false;
  lua_pop(L, 1);
  return true;
}

}  // namespace

LuaTable LuaTable::FromStack(lua_State* L, int index) { return LuaTable(L, index); }

lua_State* LuaTable::PushField(std::string_view key) const {
  lua_State* L = PushChecked("table");
  lua_pushlstring(L, key.data(), key.size());
  FetchField(L);
  return L;
}

lua_State* LuaTable::PushField(lua_Integer key) const {
  lua_State* L = PushChecked("table");
  lua_pushinteger(L, key);
  FetchField(L);
  return L;
}

void LuaTable::FetchField(lua_State* L) {
  if (hasMetatable(L, -2)) {
    runProtected(L, getProtected, 2, 1);
  } else {
    lua_rawget(L, -2);
    lua_remove(L, -2);
  }
}

void LuaTable::StoreField(lua_State* L) {
  if (hasMetatable(L, -3)) {
    runProtected(L, setProtected, 3, 0);
  } else {
    lua_rawset(L, -3);
    lua_pop(L, 1);
  }
}

void LuaTable::ThrowField(std::string_view key, const char* what) {
  // Key "hp" gives "field 'hp': ..." and an empty key "item: ...".
  std::string where = key.empty() ? std::string("item") : "field '" + std::string(key) + "'";
  throw Reflect::ConversionError(where + ": " + what);
}

std::size_t LuaTable::Length() const {
  lua_State* L = PushChecked("table");
  // The raw length ignores __len, so no script code runs here.
  std::size_t length = lua_rawlen(L, -1);
  lua_pop(L, 1);
  return length;
}

void LuaTable::SetMetaTable(const LuaTable& metatable) const {
  lua_State* L = PushChecked("table");
  // An empty reference pushes nil, which removes the table's metatable.
  metatable.Push(L);
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
}

}  // namespace Lua
