#pragma once
// Raised and received by the scripts: behavior assets have loaded up to
// `Progress` of `MaxProgress`. The core defines the event and never fires it.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LoadBehaviorCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LoadBehaviorCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LoadBehaviorCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  int MaxProgress = 0;
  LoadBehaviorCompleteEventArgs* Fill(int progress, int maxProgress);

  static void Bind(Reflect::ClassBuilder<LoadBehaviorCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
