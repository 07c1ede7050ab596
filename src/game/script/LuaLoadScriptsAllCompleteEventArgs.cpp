#include "game/script/LuaLoadScriptsAllCompleteEventArgs.h"

namespace Game::Runtime {

LuaLoadScriptsAllCompleteEventArgs* LuaLoadScriptsAllCompleteEventArgs::Fill() {
  return this;
}

void LuaLoadScriptsAllCompleteEventArgs::Bind(Reflect::ClassBuilder<LuaLoadScriptsAllCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LuaLoadScriptsAllCompleteEventArgs::EventId)
      .Field("Progress", &LuaLoadScriptsAllCompleteEventArgs::Progress)
      .Method("Fill", &LuaLoadScriptsAllCompleteEventArgs::Fill);
}

}  // namespace Game::Runtime
