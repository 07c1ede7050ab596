#include "game/GameTypes.h"

#include "game/battle/BattleTypes.h"
#include "game/core/CoreTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/entity/EntityTypes.h"
#include "game/net/NetTypes.h"
#include "game/scene/SceneTypes.h"
#include "game/script/ScriptTypes.h"
#include "game/timer/TimerTypes.h"

namespace Game::Runtime {

void RegisterTypes() {
  RegisterCoreTypes();
  RegisterScriptTypes();
  RegisterNetTypes();
  RegisterEffectsTypes();
  RegisterEntityTypes();
  RegisterTimerTypes();
  RegisterSceneTypes();
  RegisterBattleTypes();
}

}  // namespace Game::Runtime
