#pragma once
// Raised and received by the scripts: every script of the scripts' own loading is loaded. The core defines the event
// and never fires it itself; clearing resets nothing.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LuaLoadScriptsAllCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LuaLoadScriptsAllCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LuaLoadScriptsAllCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  LuaLoadScriptsAllCompleteEventArgs* Fill();

  static void Bind(Reflect::ClassBuilder<LuaLoadScriptsAllCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
