/*
 * Runs the registration of each of the program's subsystems in a fixed order, from the core to the
 * launch types.
 */
#include "game/GameTypes.h"

#include "game/battle/BattleTypes.h"
#include "game/core/CoreTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/entity/EntityTypes.h"
#include "game/launch/LaunchTypes.h"
#include "game/net/NetTypes.h"
#include "game/scene/SceneTypes.h"
#include "game/sdk/SdkTypes.h"
#include "game/script/ScriptTypes.h"
#include "game/timer/TimerTypes.h"
#include "game/ui/UINativeComponent.h"
#include "game/ui/UITypes.h"
#include "game/update/UpdateTypes.h"

namespace Game::Runtime {

// There is no guard here against a second call, so its doing nothing rests on each of the
// functions called below.
void RegisterTypes() {
  RegisterCoreTypes();
  RegisterSdkTypes();
  RegisterScriptTypes();
  RegisterNetTypes();
  RegisterEffectsTypes();
  RegisterEntityTypes();
  RegisterTimerTypes();
  RegisterSceneTypes();
  RegisterBattleTypes();
  RegisterUITypes();
  RegisterNativeUITypes();
  RegisterUpdateTypes();
  RegisterLaunchTypes();
}

}  // namespace Game::Runtime
