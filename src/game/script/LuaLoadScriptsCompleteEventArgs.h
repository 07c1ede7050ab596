#pragma once
// Raised and received by the scripts: one script of the scripts' own loading is loaded. The core defines the event
// and never fires it itself; clearing resets nothing.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LuaLoadScriptsCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LuaLoadScriptsCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LuaLoadScriptsCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  int MaxProgress = 0;
  LuaLoadScriptsCompleteEventArgs* Fill(int progress, int maxProgress);

  static void Bind(Reflect::ClassBuilder<LuaLoadScriptsCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
