/*
 * Owns one Lua VM and runs code in it. The constructor creates the state and its Vm record, opens
 * the libraries, swaps require's file searchers for one that asks the registered loaders, and then
 * installs the bindings. Accessors for globals, new tables, loaders and collection pass through
 * Checked, which throws once the VM is closed, while DoString runs in a CallFrame.
 */
#include "lua/LuaEnv.h"

#include <stdexcept>
#include <string>

#include "lua/CallFrame.h"
#include "lua/ClassBinding.h"
#include "lua/Guarded.h"
#include "lua/Marshal.h"
#include "lua/ObjectBinding.h"
#include "lua/ScriptError.h"

namespace Lua {

namespace {

// An error outside any protected call would abort the process; it becomes a
// C++ exception for the code that made the call instead.
int panic(lua_State* L) {
  // Null when the error value is neither a string nor a number.
  const char* message = lua_tostring(L, -1);
  throw ScriptError(std::string("unprotected Lua error: ") + (message ? message : "(no message)"));
}

std::string chunkNameOf(std::string_view name) {
  // Lua shows a chunk name as source text unless it starts with '@' or '=', so "ui.main" becomes
  // "@ui.main" and "=init" stays as it is.
  if (!name.empty() && (name.front() == '@' || name.front() == '=')) return std::string(name);
  std::string chunkName(1, '@');
  return chunkName.append(name);
}

// The loaders' searcher, consulted by require after package.preload and last:
// scripts come from the script store only, never from package.path or
// package.cpath, so a module missing there is missing.
int searchLoaders(lua_State* L) {
  std::string name = luaL_checkstring(L, 1);
  for (const Vm::Loader& loader : Vm::Of(L)->loaders) {
    std::optional<Reflect::Bytes> source = loader(name);
    // The first loader that has the module wins; later ones are not asked.
    if (!source) continue;
    std::string chunkName = chunkNameOf(name);
    if (luaL_loadbufferx(L, reinterpret_cast<const char*>(source->data()), source->size(), chunkName.c_str(), "t") !=
        LUA_OK)
      return luaL_error(L, "error loading module '%s':\n\t%s", name.c_str(), lua_tostring(L, -1));
    // require hands this second value to the chunk as an argument after the module name.
    lua_pushstring(L, name.c_str());
    return 2;
  }
  return luaL_error(L, "module '%s' not found in the script store", name.c_str());
}

// package.preload's searcher stays first; the file searchers go.
void installSearcher(lua_State* L) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "searchers");
  // Clearing from the end leaves no holes on the way: with four searchers, slots 4, 3 and 2 go,
  // and slot 2 is then filled again.
  for (auto i = static_cast<lua_Integer>(lua_rawlen(L, -1)); i >= 2; --i) {
    lua_pushnil(L);
    lua_rawseti(L, -2, i);
  }
  lua_pushcfunction(L, Guarded<searchLoaders>);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 2);
}

}  // namespace

LuaEnv::LuaEnv() {
  lua_State* L = luaL_newstate();
  if (L == nullptr) throw std::runtime_error("cannot create the Lua VM");
  lua_atpanic(L, panic);
  vm_ = new Vm(L);
  vm_->callThread = lua_newthread(L);
  // Pushed on the call thread and not on L, so the handler stays in that thread's first slot while
  // luaL_ref takes the thread itself off L.
  lua_pushcfunction(vm_->callThread, ScriptError::Handler);
  luaL_ref(L, LUA_REGISTRYINDEX);  // anchors the thread for the VM's life
  luaL_openlibs(L);
  installSearcher(L);
  ObjectBinding::Install(L);
  ClassBinding::Install(L);
}

LuaEnv::~LuaEnv() {
  Dispose();
  // References hold counts of their own, so the Vm record outlasts the environment for as long as
  // one of them needs it.
  vm_->Release();
}

void LuaEnv::Dispose() { vm_->Close(); }

lua_State* LuaEnv::Checked() const {
  if (!vm_->Usable()) throw ScriptError("the Lua environment has been disposed");
  return vm_->L;
}

std::vector<Reflect::Variant> LuaEnv::DoString(std::string_view code, std::string_view chunkName, const LuaTable* env) {
  CallFrame frame(vm_, 2);
  lua_State* L = frame.State();
  std::string name = chunkNameOf(chunkName);
  if (luaL_loadbufferx(L, code.data(), code.size(), name.c_str(), "t") != LUA_OK) throw ScriptError::FromStack(L);
  if (env != nullptr && *env) {
    env->Push(L);
    // The first upvalue of a loaded chunk is its _ENV, so global reads and writes in the chunk go
    // to this table.
    lua_setupvalue(L, -2, 1);
  }
  frame.Run(0, LUA_MULTRET);
  std::vector<Reflect::Variant> results;
  // All values above the base are results: a base of 3 and a top of 5 give slots 4 and 5.
  for (int i = frame.Base() + 1; i <= lua_gettop(L); ++i) results.push_back(Marshal::ToVariant(L, i));
  return results;
}

void LuaEnv::AddLoader(Loader loader) {
  // Called only for its check: adding a loader to a closed VM throws.
  Checked();
  vm_->loaders.push_back(std::move(loader));
}

void LuaEnv::AddBuiltin(std::string_view name, lua_CFunction open) {
  lua_State* L = Checked();
  StackGuard restore(L);
  lua_getfield(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, std::string(name).c_str());
}

void LuaEnv::PushGlobal(lua_State* L, std::string_view name) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushlstring(L, name.data(), name.size());
  lua_rawget(L, -2);
  lua_remove(L, -2);
}

void LuaEnv::StoreGlobal(lua_State* L, std::string_view name) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushlstring(L, name.data(), name.size());
  // The value lies below the table and the key, so a copy goes on top for lua_rawset; the final
  // pop drops the table and the original.
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

LuaTable LuaEnv::Globals() const {
  lua_State* L = Checked();
  StackGuard restore(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  return LuaTable::FromStack(L, -1);
}

LuaTable LuaEnv::NewTable() {
  lua_State* L = Checked();
  StackGuard restore(L);
  lua_newtable(L);
  return LuaTable::FromStack(L, -1);
}

std::string LuaEnv::ScriptTraceback() const {
  lua_State* caller = vm_->scriptCaller;
  // Reports an empty trace instead of throwing when there is no caller, the VM is closed or the
  // stack cannot grow.
  if (caller == nullptr || !vm_->Usable() || !lua_checkstack(caller, 2)) return {};
  // Level 0 is the operation itself; the script's frames start above it.
  luaL_traceback(caller, caller, nullptr, 1);
  std::string trace = lua_tostring(caller, -1);
  lua_pop(caller, 1);
  return trace;
}

void LuaEnv::GcStep() { lua_gc(Checked(), LUA_GCSTEP, 0); }

void LuaEnv::FullGc() { lua_gc(Checked(), LUA_GCCOLLECT); }

}  // namespace Lua
