#pragma once
// Every asset of the preload list is loaded. `Progress` is the scripts' own.
#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class PreLoadAllCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(PreLoadAllCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<PreLoadAllCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  PreLoadAllCompleteEventArgs* Fill() { return this; }

  static void Bind(Reflect::ClassBuilder<PreLoadAllCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
