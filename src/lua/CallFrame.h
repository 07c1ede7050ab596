#pragma once
// One protected call from C++ into Lua, from pushing the function to taking
// its results; the stack is restored however the frame is left. The outermost
// call runs on the VM's call thread, which keeps the message handler at the
// bottom of its otherwise empty stack, so a per-frame callback pushes nothing
// but itself and its arguments. A call made while another is running (a
// script calling C++ calling a script) pushes a handler of its own.
#include <lua.hpp>

#include "lua/LuaReference.h"
#include "lua/Vm.h"

namespace Lua {

class CallFrame {
 public:
  // Pushes `function`, leaving room for `nargs` arguments; throws ScriptError
  // when the reference is empty or its environment is gone.
  CallFrame(const LuaReference& function, int nargs) : vm_(function.vm_) {
    if (vm_ == nullptr || vm_->L == nullptr) function.Checked("function");
    if (vm_->callDepth++ == 0 && nargs + 1 < LUA_MINSTACK) {
      L_ = vm_->callThread;
    } else {
      EnterNested(nargs + 1);
    }
    lua_rawgeti(L_, LUA_REGISTRYINDEX, function.ref_);
  }
  // Pushes a handler for a function the caller pushes next (a loaded chunk).
  CallFrame(Vm* vm, int slots);
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
  ~CallFrame() {
    if (vm_->L != nullptr) lua_settop(L_, base_);
    --vm_->callDepth;
  }

  lua_State* State() const { return L_; }
  // The index just below the function; its results start above it.
  int Base() const { return handler_; }
  // Calls the function with the `nargs` values pushed above it, leaving
  // `nresults` results; throws ScriptError when the call fails.
  void Run(int nargs, int nresults) {
    if (lua_pcall(L_, nargs, nresults, handler_) != LUA_OK) Fail();
  }

 private:
  void EnterNested(int slots);
  [[noreturn]] void Fail();

  Vm* vm_;
  lua_State* L_ = nullptr;
  // The height to restore, and where the message handler sits.
  int base_ = 1;
  int handler_ = 1;
};

}  // namespace Lua
