#pragma once
// Raised and received by the scripts: the scripts' own start-up is complete. The core defines the event
// and never fires it itself; clearing resets nothing.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LuaInitCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LuaInitCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LuaInitCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}

  static void Bind(Reflect::ClassBuilder<LuaInitCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
