/*
 * Exposes a pooled event to reflection, with a progress field that is set directly and not through
 * Fill.
 */
#include "game/script/LuaLoadScriptsAllCompleteEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

// Changes nothing and returns the same object; Progress keeps whatever was last written to it.
LuaLoadScriptsAllCompleteEventArgs* LuaLoadScriptsAllCompleteEventArgs::Fill() {
  return this;
}

void LuaLoadScriptsAllCompleteEventArgs::Bind(Reflect::ClassBuilder<LuaLoadScriptsAllCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LuaLoadScriptsAllCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LuaLoadScriptsAllCompleteEventArgs>(); })
      .Field("Progress", &LuaLoadScriptsAllCompleteEventArgs::Progress)
      .Method("Fill", &LuaLoadScriptsAllCompleteEventArgs::Fill);
}

}  // namespace Game::Runtime
