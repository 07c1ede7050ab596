/*
 * Makes the scripting classes known to the reflection registry and ties two of them to their
 * ClientApp slots. It also defines ClientApp::Lua, the accessor the start-up procedures use to
 * reach the LuaComponent, which relies on the slot set up here.
 */
#include "game/script/ScriptTypes.h"

#include "game/core/ClientApp.h"
#include "game/script/CryptUtility.h"
#include "game/script/LuaComponent.h"
#include "game/script/LuaEventArgs.h"
#include "game/script/LuaInitCompleteEventArgs.h"
#include "game/script/LuaInitProgressEventArgs.h"
#include "game/script/LuaLoadScriptsAllCompleteEventArgs.h"
#include "game/script/LuaLoadScriptsCompleteEventArgs.h"
#include "game/script/PreLoadAllCompleteEventArgs.h"
#include "game/script/PreLoadCompleteEventArgs.h"
#include "game/script/PreLoadComponent.h"
#include "game/script/ProcedureLua.h"
#include "game/script/ProcedurePCLua.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

// The cast is unchecked: it holds only while the Lua slot is registered with LuaComponent, as
// RegisterScriptTypes does.
LuaComponent* ClientApp::Lua() { return static_cast<LuaComponent*>(Component(Slot::Lua)); }

void RegisterScriptTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  // The names are written by hand, so renaming a C++ class does not change the name it is
  // registered under. A new script-visible type of this group needs its own line.
  Registry::Register<CryptUtility>(ns, "CryptUtility");
  Registry::Register<LuaEventArgs>(ns, "LuaEventArgs");
  Registry::Register<LuaInitCompleteEventArgs>(ns, "LuaInitCompleteEventArgs");
  Registry::Register<LuaInitProgressEventArgs>(ns, "LuaInitProgressEventArgs");
  Registry::Register<LuaLoadScriptsCompleteEventArgs>(ns, "LuaLoadScriptsCompleteEventArgs");
  Registry::Register<LuaLoadScriptsAllCompleteEventArgs>(ns, "LuaLoadScriptsAllCompleteEventArgs");
  Registry::Register<LuaComponent>(ns, "LuaComponent");
  Registry::Register<PreLoadCompleteEventArgs>(ns, "PreLoadCompleteEventArgs");
  Registry::Register<PreLoadAllCompleteEventArgs>(ns, "PreLoadAllCompleteEventArgs");
  Registry::Register<PreLoadComponent>(ns, "PreLoadComponent");
  Registry::Register<ProcedureLua>(ns, "ProcedureLua");
  Registry::Register<ProcedurePCLua>(ns, "ProcedurePCLua");
  ClientApp::RegisterSlot<ClientApp::Slot::Lua, LuaComponent>();
  ClientApp::RegisterSlot<ClientApp::Slot::PreLoad, PreLoadComponent>();
}

}  // namespace Game::Runtime
