/*
 * Registers LuaCoroutine::Make with ScriptRoutine as a maker of routines.
 */
#include "lua/LuaTypes.h"

#include "engine/routine/ScriptRoutine.h"
#include "lua/LuaCoroutine.h"

namespace Lua {

void RegisterTypes() {
  Engine::ScriptRoutine::AddMaker(&LuaCoroutine::Make);
}

}  // namespace Lua
