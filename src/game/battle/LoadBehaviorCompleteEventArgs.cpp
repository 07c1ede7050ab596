/*
 * Fills the progress event and exposes it to reflection: Acquire takes an instance from the pool,
 * and Fill sets it and returns it for chaining.
 */
#include "game/battle/LoadBehaviorCompleteEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

// Overwrites both counts, which a reused instance needs because Clear leaves the old ones in
// place.
LoadBehaviorCompleteEventArgs* LoadBehaviorCompleteEventArgs::Fill(int progress, int maxProgress) {
  Progress = progress;
  MaxProgress = maxProgress;
  return this;
}

void LoadBehaviorCompleteEventArgs::Bind(Reflect::ClassBuilder<LoadBehaviorCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LoadBehaviorCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LoadBehaviorCompleteEventArgs>(); })
      .Field("Progress", &LoadBehaviorCompleteEventArgs::Progress)
      .Field("MaxProgress", &LoadBehaviorCompleteEventArgs::MaxProgress)
      .Method("Fill", &LoadBehaviorCompleteEventArgs::Fill, {"progress", "maxProgress"});
}

}  // namespace Game::Runtime
