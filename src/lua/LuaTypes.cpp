#include "lua/LuaTypes.h"

#include "lua/LuaCoroutine.h"

namespace Lua {

void RegisterTypes() { LuaCoroutine::BindStart(); }

}  // namespace Lua
