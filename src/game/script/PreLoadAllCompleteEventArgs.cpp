/*
 * Registers the event with reflection, so that by name its id can be read, an instance acquired
 * from the pool, and Progress and Fill used.
 */
#include "game/script/PreLoadAllCompleteEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

void PreLoadAllCompleteEventArgs::Bind(Reflect::ClassBuilder<PreLoadAllCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &PreLoadAllCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<PreLoadAllCompleteEventArgs>(); })
      .Field("Progress", &PreLoadAllCompleteEventArgs::Progress)
      .Method("Fill", &PreLoadAllCompleteEventArgs::Fill);
}

}  // namespace Game::Runtime
