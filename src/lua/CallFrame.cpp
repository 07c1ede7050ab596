/*
 * Holds the parts of a call frame that need not be inline: entering the main thread with a message
 * handler, and throwing the errors.
 */
#include "lua/CallFrame.h"

#include <string>

#include "lua/ScriptError.h"

namespace Lua {

CallFrame::CallFrame(Vm* vm, int slots) : vm_(Usable(vm, "chunk")), running_(vm_) { EnterOn(vm_->L, slots); }

void CallFrame::ThrowUnusable(Vm* vm, const char* what) {
  if (vm == nullptr) throw ScriptError(std::string("empty Lua ") + what + " reference");
  throw ScriptError("the Lua environment has been disposed");
}

void CallFrame::EnterOn(lua_State* L, int slots) {
  L_ = L;
  // One slot more than asked for, for the handler pushed below.
  if (!lua_checkstack(L_, slots + 1)) throw ScriptError("Lua stack overflow");
  // Taken before the handler is pushed, so restoring this height removes the handler too.
  base_ = lua_gettop(L_);
  lua_pushcfunction(L_, ScriptError::Handler);
  handler_ = base_ + 1;
}

void CallFrame::Fail() { throw ScriptError::FromStack(L_); }

}  // namespace Lua
