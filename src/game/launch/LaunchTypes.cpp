/*
 * Registers the launch, editor-mode, package-mode and preload procedures under one namespace.
 */
#include "game/launch/LaunchTypes.h"

#include "game/launch/ProcedureEditorMode.h"
#include "game/launch/ProcedureLaunch.h"
#include "game/launch/ProcedurePackageMode.h"
#include "game/launch/ProcedurePreLoad.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterLaunchTypes() {
  using Reflect::Registry;
  // Part of the name types are looked up by: ProcedureLaunch searches for a procedure by a string
  // with this same "Game.Runtime." prefix.
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<ProcedureLaunch>(ns, "ProcedureLaunch");
  Registry::Register<ProcedureEditorMode>(ns, "ProcedureEditorMode");
  Registry::Register<ProcedurePackageMode>(ns, "ProcedurePackageMode");
  Registry::Register<ProcedurePreLoad>(ns, "ProcedurePreLoad");
}

}  // namespace Game::Runtime
