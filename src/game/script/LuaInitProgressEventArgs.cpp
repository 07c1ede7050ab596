/*
 * Stores a progress value in a pooled event and exposes it to reflection.
 */
#include "game/script/LuaInitProgressEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

// Returns the same object for chaining. Clear keeps the old Progress, so call this on each
// acquired instance.
LuaInitProgressEventArgs* LuaInitProgressEventArgs::Fill(int progress) {
  Progress = progress;
  return this;
}

void LuaInitProgressEventArgs::Bind(Reflect::ClassBuilder<LuaInitProgressEventArgs>& b) {
  b.StaticProperty("EventId", &LuaInitProgressEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LuaInitProgressEventArgs>(); })
      .Field("Progress", &LuaInitProgressEventArgs::Progress)
      .Method("Fill", &LuaInitProgressEventArgs::Fill, {"progress"});
}

}  // namespace Game::Runtime
