/*
 * Stores a progress value and its maximum in a pooled event and exposes both to reflection.
 */
#include "game/script/LuaLoadScriptsCompleteEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

// Takes both values as given, without comparing them. Clear resets neither, so fill each acquired
// instance before raising it.
LuaLoadScriptsCompleteEventArgs* LuaLoadScriptsCompleteEventArgs::Fill(int progress, int maxProgress) {
  Progress = progress;
  MaxProgress = maxProgress;
  return this;
}

void LuaLoadScriptsCompleteEventArgs::Bind(Reflect::ClassBuilder<LuaLoadScriptsCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LuaLoadScriptsCompleteEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LuaLoadScriptsCompleteEventArgs>(); })
      .Field("Progress", &LuaLoadScriptsCompleteEventArgs::Progress)
      .Field("MaxProgress", &LuaLoadScriptsCompleteEventArgs::MaxProgress)
      .Method("Fill", &LuaLoadScriptsCompleteEventArgs::Fill, {"progress", "maxProgress"});
}

}  // namespace Game::Runtime
