#pragma once
// One protected call from C++ into Lua, from pushing the function to taking
// its results; the stack is restored however the frame is left. The outermost
// call of a function runs on the VM's call thread, which keeps the message
// handler at the bottom of its otherwise empty stack, so a per-frame callback
// pushes nothing but itself and its arguments (the function sees that thread
// as coroutine.running(), not the main one). A call made while another is
// running (a script calling C++ calling a script), and every chunk, run on
// the main thread with a handler of their own.
#include <lua.hpp>

#include "lua/LuaReference.h"
#include "lua/Vm.h"

namespace Lua {

class CallFrame {
 public:
  // Pushes `function`, leaving room for `nargs` arguments; throws ScriptError
  // when the reference is empty or its environment is gone.
  CallFrame(const LuaReference& function, int nargs) : vm_(Usable(function.vm_, "function")), running_(vm_) {
    if (vm_->callDepth == 1 && nargs + 1 < LUA_MINSTACK)
      L_ = vm_->callThread;
    else
      EnterOn(vm_->L, nargs + 1);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, function.ref_);
  }
  // A call on the main thread of a function the caller pushes next (a loaded
  // chunk), with room for `slots` values.
  CallFrame(Vm* vm, int slots);
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
  ~CallFrame() { lua_settop(L_, base_); }

  lua_State* State() const { return L_; }
  // The index just below the function; its results start above it.
  int Base() const { return handler_; }
  // Calls the function with the `nargs` values pushed above it, leaving
  // `nresults` results; throws ScriptError when the call fails.
  void Run(int nargs, int nresults) {
    if (lua_pcall(L_, nargs, nresults, handler_) != LUA_OK) Fail();
  }

 private:
  // `vm`, or a ScriptError when it is missing or disposed.
  static Vm* Usable(Vm* vm, const char* what) {
    if (vm == nullptr || !vm->Usable()) ThrowUnusable(vm, what);
    return vm;
  }
  [[noreturn]] static void ThrowUnusable(Vm* vm, const char* what);
  // Takes `L` with a handler pushed above its current top.
  void EnterOn(lua_State* L, int slots);
  [[noreturn]] void Fail();

  Vm* vm_;
  Vm::Running running_;
  lua_State* L_ = nullptr;
  // The height to restore, and where the message handler sits.
  int base_ = 1;
  int handler_ = 1;
};

}  // namespace Lua
