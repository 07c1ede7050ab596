#include "game/script/LuaInitCompleteEventArgs.h"

namespace Game::Runtime {

void LuaInitCompleteEventArgs::Bind(Reflect::ClassBuilder<LuaInitCompleteEventArgs>& b) {
  b.StaticProperty("EventId", &LuaInitCompleteEventArgs::EventId);
}

}  // namespace Game::Runtime
