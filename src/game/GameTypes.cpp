#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "lua/LuaTypes.h"
#include "game/core/CoreTypes.h"
#include "game/entity/EntityTypes.h"
#include "game/net/NetTypes.h"
#include "game/scene/SceneTypes.h"
#include "game/script/ScriptTypes.h"
#include "game/timer/TimerTypes.h"

namespace Game::Runtime {

void RegisterTypes() {
  Engine::RegisterTypes();
  Framework::RegisterTypes();
  Lua::RegisterTypes();
  RegisterCoreTypes();
  RegisterScriptTypes();
  RegisterNetTypes();
  RegisterEntityTypes();
  RegisterTimerTypes();
  RegisterSceneTypes();
}

}  // namespace Game::Runtime
