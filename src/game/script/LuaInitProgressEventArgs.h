#pragma once
// Raised and received by the scripts: the scripts' start-up has progressed. The core defines the event
// and never fires it itself; clearing resets nothing.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LuaInitProgressEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LuaInitProgressEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LuaInitProgressEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  LuaInitProgressEventArgs* Fill(int progress);

  static void Bind(Reflect::ClassBuilder<LuaInitProgressEventArgs>& b);
};

}  // namespace Game::Runtime
