/*
 * Exposes the event to reflection, so a script can read EventId, take a pooled instance through
 * Acquire and chain Fill, which returns that same instance with Progress unchanged.
 */
#include "game/battle/LoadBehaviorAllCompleteEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

void LoadBehaviorAllCompleteEventArgs::Bind(Reflect::ClassBuilder<LoadBehaviorAllCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LoadBehaviorAllCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LoadBehaviorAllCompleteEventArgs>(); })
      .Field("Progress", &LoadBehaviorAllCompleteEventArgs::Progress)
      .Method("Fill", &LoadBehaviorAllCompleteEventArgs::Fill);
}

}  // namespace Game::Runtime
