/*
 * Starts the scripts when the procedure is entered and then passes both frame times to their
 * OnGameUpdate. The global is looked up only after the main module has run, so that module can
 * define it.
 */
#include "game/script/ProcedureLua.h"

#include "engine/device/Application.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "lua/ScriptError.h"

namespace Game::Runtime {

void ProcedureLua::OnEnter(Framework::ProcedureOwner& procedureOwner) {
  ProcedureBase::OnEnter(procedureOwner);
  LuaComponent* lua = ClientApp::Lua();
  lua->InitLua();
  try {
    lua->StartLua("main");
  } catch (const Lua::ScriptError&) {
    // Nothing can run without the main module: the run ends once the error is reported.
    Engine::Application::Quit(1);
    throw;
  }
  luaOnUpdate = lua->Env()->Global<Lua::Function<void(float, float)>>("OnGameUpdate");
  // Not reached when main throws, so OnUpdate calls no script then; it also skips the call while
  // luaOnUpdate is empty.
  isDone = true;
}

void ProcedureLua::OnUpdate(Framework::ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  if (isDone && luaOnUpdate) luaOnUpdate(elapseSeconds, realElapseSeconds);
}

void ProcedureLua::Bind(Reflect::ClassBuilder<ProcedureLua>& b) { b.Field("isDone", &ProcedureLua::isDone); }

}  // namespace Game::Runtime
