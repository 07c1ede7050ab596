#pragma once
// Raised and received by the scripts: every behavior asset has loaded. The
// core defines the event and never fires it; Fill changes nothing.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LoadBehaviorAllCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LoadBehaviorAllCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LoadBehaviorAllCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  LoadBehaviorAllCompleteEventArgs* Fill() { return this; }

  static void Bind(Reflect::ClassBuilder<LoadBehaviorAllCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
