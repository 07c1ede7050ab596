#include "lua/LuaTypes.h"

#include "engine/EngineTypes.h"
#include "lua/LuaCoroutine.h"

namespace Lua {

void RegisterTypes() {
  Engine::RegisterTypes();
  LuaCoroutine::BindStart();
}

}  // namespace Lua
