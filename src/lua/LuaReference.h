#pragma once
// A Lua value held by C++ beyond the stack: a slot in the VM's registry,
// released by Dispose or destruction. Copies take slots of their own. A
// reference may outlive its environment; after the environment is disposed it
// reads empty, and moving or dropping it is safe.
#include <lua.hpp>

#include "lua/Vm.h"

namespace Lua {

class LuaReference {
 public:
  LuaReference() = default;
  // Any value at `index` of L's stack (nil gives an empty reference).
  static LuaReference FromStack(lua_State* L, int index) { return LuaReference(L, index); }
  LuaReference(const LuaReference& other);
  LuaReference(LuaReference&& other) noexcept;
  LuaReference& operator=(LuaReference other) noexcept;
  ~LuaReference() { Dispose(); }

  void Dispose();
  explicit operator bool() const { return vm_ != nullptr && vm_->L != nullptr; }
  // The VM's main thread, or null once the environment is gone.
  lua_State* State() const { return vm_ ? vm_->L : nullptr; }
  // Pushes the value onto a thread of its VM; nil when empty or pushed into
  // another VM.
  void Push(lua_State* L) const;
  // The same Lua value (raw equality).
  bool operator==(const LuaReference& other) const;

 protected:
  friend class CallFrame;

  // Takes a slot for the value at `index` of L's stack.
  LuaReference(lua_State* L, int index);
  // The main thread with room for `slots` more values; throws ScriptError
  // when the reference is empty or its environment is gone.
  lua_State* Checked(const char* what, int slots = 8) const;
  // Checked, then the value pushed.
  lua_State* PushChecked(const char* what) const;

  // Both set, or neither.
  Vm* vm_ = nullptr;
  int ref_ = LUA_NOREF;
};

}  // namespace Lua
