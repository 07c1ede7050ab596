#pragma once
// The VM host: one Lua state with the standard libraries, the class registry
// exposed (see ClassBinding and ObjectBinding), module loaders and built-in
// modules. Everything runs on the main thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "lua/LuaFunction.h"
#include "lua/LuaTable.h"
#include "lua/Stack.h"
#include "lua/StackGuard.h"
#include "lua/Vm.h"
#include "reflect/Variant.h"

namespace Lua {

class LuaEnv {
 public:
  // Finds a module's source by its dotted name; nothing when it does not have it.
  using Loader = Vm::Loader;

  LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;
  ~LuaEnv();

  // Runs `code` (Lua source; precompiled chunks are refused) as a chunk named
  // `chunkName`, with `env` as its globals when given. Returns every result;
  // throws ScriptError when it does not compile or fails.
  std::vector<Reflect::Variant> DoString(std::string_view code, std::string_view chunkName = "chunk",
                                         const LuaTable* env = nullptr);
  // Consulted by `require` after the built-in modules, in the order added;
  // nothing else is searched (no package.path, no package.cpath). The
  // module's name is its chunk name.
  void AddLoader(Loader loader);
  // A module `require` finds before any loader, opened by `open` on first use.
  void AddBuiltin(std::string_view name, lua_CFunction open);

  template <class T>
  T Global(std::string_view name) const {
    lua_State* L = Checked();
    StackGuard restore(L);
    PushGlobal(L, name);
    return Stack<T>::Read(L, -1);
  }
  template <class T>
  void SetGlobal(std::string_view name, const T& value) {
    lua_State* L = Checked();
    StackGuard restore(L);
    Stack<T>::Push(L, value);
    StoreGlobal(L, name);
  }
  LuaFunction GetGlobalFunction(std::string_view name) const { return Global<LuaFunction>(name); }
  LuaTable Globals() const;
  LuaTable NewTable();

  // The traceback ("stack traceback:\n\t...") of the script whose call into
  // a registered operation is running, from the script's own frame out; ""
  // when no script is calling.
  std::string ScriptTraceback() const;

  // One incremental collection step; a full collection.
  void GcStep();
  void FullGc();
  // Closes the VM; references into it read empty from now on.
  void Dispose();
  bool IsDisposed() const { return !vm_->Usable(); }
  // The main thread, for code that works on the C API directly.
  lua_State* State() const { return vm_->L; }

 private:
  lua_State* Checked() const;
  // Raw accesses: a metatable scripts put on the globals is not consulted.
  static void PushGlobal(lua_State* L, std::string_view name);
  // Stores the value on top of the stack (popped).
  static void StoreGlobal(lua_State* L, std::string_view name);

  Vm* vm_;
};

}  // namespace Lua
