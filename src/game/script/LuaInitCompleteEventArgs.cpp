/*
 * Registers the event with reflection, so its id can be read and instances taken from the
 * reference pool by name.
 */
#include "game/script/LuaInitCompleteEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

void LuaInitCompleteEventArgs::Bind(Reflect::ClassBuilder<LuaInitCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LuaInitCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LuaInitCompleteEventArgs>(); });
}

}  // namespace Game::Runtime
