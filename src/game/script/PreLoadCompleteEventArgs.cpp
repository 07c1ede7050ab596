/*
 * Fills the event that reports one preloaded asset and binds it for scripts, which take an
 * instance from the pool with Acquire and then set it through Fill.
 */
#include "game/script/PreLoadCompleteEventArgs.h"

#include "engine/core/Object.h"
#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

// Sets every field in one go and returns the event itself for chaining. Clear does nothing, so a
// field added to the class must be set here too.
PreLoadCompleteEventArgs* PreLoadCompleteEventArgs::Fill(int progress, int maxProgress, const std::string& assetName,
                                                         Engine::Object* asset) {
  Progress = progress;
  MaxProgress = maxProgress;
  AssetName = assetName;
  Asset = Reflect::Handle<Engine::Object>(asset);
  return this;
}

void PreLoadCompleteEventArgs::Bind(Reflect::ClassBuilder<PreLoadCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &PreLoadCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<PreLoadCompleteEventArgs>(); })
      .Field("Progress", &PreLoadCompleteEventArgs::Progress)
      .Field("MaxProgress", &PreLoadCompleteEventArgs::MaxProgress)
      .Field("AssetName", &PreLoadCompleteEventArgs::AssetName)
      .Field("Asset", &PreLoadCompleteEventArgs::Asset)
      .Method("Fill", &PreLoadCompleteEventArgs::Fill, {"progress", "maxProgress", "assetName", "asset"});
}

}  // namespace Game::Runtime
