#include "lua/Vm.h"

namespace Lua {

Vm::Vm(lua_State* state) : L(state) { *static_cast<Vm**>(lua_getextraspace(L)) = this; }

void Vm::Close() {
  if (callDepth > 0) {
    closePending_ = true;
    return;
  }
  closePending_ = false;
  // Finalizers that run inside lua_close may drop references; they must see the
  // state as gone already.
  lua_State* state = L;
  L = nullptr;
  callThread = nullptr;
  loaders.clear();
  metatables.clear();
  classTables.clear();
  if (state) lua_close(state);
}

}  // namespace Lua
