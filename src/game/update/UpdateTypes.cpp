/*
 * Enters the update subsystem's classes in the class registry under a single namespace, from which
 * scripts and the generated API text pick them up.
 */
#include "game/update/UpdateTypes.h"

#include "game/update/Lang.h"
#include "game/update/LoadingUILogic.h"
#include "game/update/ProcedureUpdatableMode.h"
#include "game/update/ResourceExtension.h"
#include "game/update/ResourceVersionInfo.h"
#include "game/update/ResourceVersionInfoMessage.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterUpdateTypes() {
  // Scripts reach these types through the global table Game. ClassBinding::Install makes it only
  // for types registered by then, so register first.
  constexpr const char* ns = "Game.Runtime";
  Reflect::Registry::Register<ResourceVersionInfoMessage>(ns, "ResourceVersionInfoMessage");
  Reflect::Registry::Register<ResourceVersionInfo>(ns, "ResourceVersionInfo");
  Reflect::Registry::Register<ResourceExtension>(ns, "ResourceExtension");
  Reflect::Registry::Register<Lang>(ns, "Lang");
  Reflect::Registry::Register<LoadingUILogic>(ns, "LoadingUILogic");
  Reflect::Registry::Register<ProcedureUpdatableMode>(ns, "ProcedureUpdatableMode");
}

}  // namespace Game::Runtime
