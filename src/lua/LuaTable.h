#pragma once
// A Lua table held by C++. Get and Set go through the table's metamethods (an
// environment table sees the globals through its __index).
#include <cstddef>
#include <string_view>

#include <lua.hpp>

#include "lua/LuaReference.h"
#include "lua/Stack.h"
#include "lua/StackGuard.h"

namespace Lua {

class LuaTable : public LuaReference {
 public:
  LuaTable() = default;
  // The table at `index` of L's stack (nil gives an empty reference).
  static LuaTable FromStack(lua_State* L, int index);

  template <class T>
  T Get(std::string_view key) const {
    lua_State* L = PushField(key);
    StackGuard restore(L, lua_gettop(L) - 1);
    return ReadField<T>(L, key);
  }
  template <class T>
  T Get(lua_Integer key) const {
    lua_State* L = PushField(key);
    StackGuard restore(L, lua_gettop(L) - 1);
    return ReadField<T>(L, {});
  }
  template <class T>
  void Set(std::string_view key, const T& value) const {
    lua_State* L = PushChecked("table");
    StackGuard restore(L, lua_gettop(L) - 1);
    lua_pushlstring(L, key.data(), key.size());
    Stack<T>::Push(L, value);
    StoreField(L);
  }
  template <class T>
  void Set(lua_Integer key, const T& value) const {
    lua_State* L = PushChecked("table");
    StackGuard restore(L, lua_gettop(L) - 1);
    lua_pushinteger(L, key);
    Stack<T>::Push(L, value);
    StoreField(L);
  }

  // The raw length (the border of its sequence).
  std::size_t Length() const;
  void SetMetaTable(const LuaTable& metatable) const;

 private:
  using LuaReference::LuaReference;

  // Pushes table[key] onto the main thread and returns it.
  lua_State* PushField(std::string_view key) const;
  lua_State* PushField(lua_Integer key) const;
  // table[key] for the table and key on top of the stack, which it replaces.
  static void FetchField(lua_State* L);
  // table[key] = value for the table, key and value on top of the stack (all three popped).
  static void StoreField(lua_State* L);
  [[noreturn]] static void ThrowField(std::string_view key, const char* what);

  template <class T>
  static T ReadField(lua_State* L, std::string_view key) {
    try {
      return Stack<T>::Read(L, -1);
    } catch (const Reflect::ConversionError& e) {
      ThrowField(key, e.what());
    }
  }
};

}  // namespace Lua
