#include "game/GameTypes.h"

#include "game/battle/BattleTypes.h"
#include "game/core/CoreTypes.h"
#include "game/entity/EntityTypes.h"
#include "game/net/NetTypes.h"
#include "game/scene/SceneTypes.h"
#include "game/script/ScriptTypes.h"
#include "game/timer/TimerTypes.h"
#include "game/ui/UITypes.h"

namespace Game::Runtime {

void RegisterTypes() {
  RegisterCoreTypes();
  RegisterScriptTypes();
  RegisterNetTypes();
  RegisterEntityTypes();
  RegisterTimerTypes();
  RegisterUITypes();
  RegisterSceneTypes();
  RegisterBattleTypes();
}

}  // namespace Game::Runtime
