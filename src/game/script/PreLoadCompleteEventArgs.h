#pragma once
// One asset of the preload list is loaded: `Progress` of `MaxProgress`, with its path and the asset.
#include <string>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Engine {
class Object;
}

namespace Game::Runtime {

class PreLoadCompleteEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(PreLoadCompleteEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<PreLoadCompleteEventArgs>(); }
  int Id() const override { return EventId(); }
  void Clear() override {}
  int Progress = 0;
  int MaxProgress = 0;
  std::string AssetName;
  Reflect::Handle<Engine::Object> Asset;
  PreLoadCompleteEventArgs* Fill(int progress, int maxProgress, const std::string& assetName, Engine::Object* asset);

  static void Bind(Reflect::ClassBuilder<PreLoadCompleteEventArgs>& b);
};

}  // namespace Game::Runtime
