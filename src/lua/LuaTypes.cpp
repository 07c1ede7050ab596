#include "lua/LuaTypes.h"

#include "engine/EngineTypes.h"
#include "engine/routine/ScriptRoutine.h"
#include "lua/LuaCoroutine.h"

namespace Lua {

void RegisterTypes() {
  Engine::RegisterTypes();
  Engine::ScriptRoutine::AddMaker(&LuaCoroutine::Make);
}

}  // namespace Lua
