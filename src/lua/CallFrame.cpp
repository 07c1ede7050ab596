#include "lua/CallFrame.h"

#include "lua/ScriptError.h"

namespace Lua {

CallFrame::CallFrame(Vm* vm, int slots) : vm_(vm) {
  if (vm_->L == nullptr) throw ScriptError("the Lua environment has been disposed");
  if (vm_->callDepth++ == 0 && slots < LUA_MINSTACK)
    L_ = vm_->callThread;
  else
    EnterNested(slots);
}

void CallFrame::EnterNested(int slots) {
  // Outermost calls with many arguments also land here, on the call thread.
  L_ = vm_->callDepth == 1 ? vm_->callThread : vm_->L;
  if (!lua_checkstack(L_, slots + 1)) {
    --vm_->callDepth;
    throw ScriptError("Lua stack overflow");
  }
  base_ = lua_gettop(L_);
  if (vm_->callDepth == 1 && base_ == 1) {
    handler_ = 1;
    return;
  }
  lua_pushcfunction(L_, ScriptError::Handler);
  handler_ = base_ + 1;
}

void CallFrame::Fail() { throw ScriptError::FromStack(L_); }

}  // namespace Lua
