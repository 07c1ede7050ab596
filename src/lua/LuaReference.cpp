/*
 * Keeps a Lua value alive from C++ through a registry slot plus a count on the Vm record. Both are
 * taken together and given back together in Dispose. Closing the VM makes a reference read empty,
 * yet its count must still be released.
 */
#include "lua/LuaReference.h"

#include <string>
#include <utility>

#include "lua/ScriptError.h"

namespace Lua {

LuaReference::LuaReference(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return;
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  vm_ = Vm::Of(L);
  vm_->Retain();
}

LuaReference::LuaReference(const LuaReference& other) {
  lua_State* L = other.State();
  if (L == nullptr) return;
  lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  vm_ = other.vm_;
  vm_->Retain();
}

LuaReference::LuaReference(LuaReference&& other) noexcept
    : vm_(std::exchange(other.vm_, nullptr)), ref_(std::exchange(other.ref_, LUA_NOREF)) {}

// The by-value parameter already owns the new slot; after the swap it carries the old one away and
// frees it, which also covers self-assignment.
LuaReference& LuaReference::operator=(LuaReference other) noexcept {
  std::swap(vm_, other.vm_);
  std::swap(ref_, other.ref_);
  return *this;
}

void LuaReference::Dispose() {
  Vm* vm = std::exchange(vm_, nullptr);
  int ref = std::exchange(ref_, LUA_NOREF);
  if (vm == nullptr) return;
  if (vm->L != nullptr) luaL_unref(vm->L, LUA_REGISTRYINDEX, ref);
  vm->Release();
}

void LuaReference::Push(lua_State* L) const {
  // A slot number means something only in its own VM's registry.
  if (*this && Vm::Of(L) == vm_)
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  else
    lua_pushnil(L);
}

bool LuaReference::operator==(const LuaReference& other) const {
  // Two empty references are equal; an empty and a live one are not.
  if (!*this || !other) return !*this && !other;
  if (vm_ != other.vm_) return false;
  lua_State* L = vm_->L;
  Push(L);
  other.Push(L);
  bool same = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  return same;
}

lua_State* LuaReference::Checked(const char* what, int slots) const {
  if (vm_ == nullptr) throw ScriptError(std::string("empty Lua ") + what + " reference");
  if (vm_->L == nullptr) throw ScriptError("the Lua environment has been disposed");
  if (!lua_checkstack(vm_->L, slots)) throw ScriptError("Lua stack overflow");
  return vm_->L;
}

lua_State* LuaReference::PushChecked(const char* what) const {
  lua_State* L = Checked(what);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  return L;
}

}  // namespace Lua
