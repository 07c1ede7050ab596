/*
 * Fills, resets and binds the pooled event that carries a script event number and its payload.
 */
#include "game/script/LuaEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

LuaEventArgs& LuaEventArgs::Fill(int luaEventid, std::any userData) {
  LuaEventID = luaEventid;
  UserData = std::move(userData);
  return *this;
}

void LuaEventArgs::Clear() {
  // Back to the field's initial value, marking the object as unfilled.
  LuaEventID = -1;
  // Releases the payload so a cleared object does not keep it alive.
  UserData.reset();
}

void LuaEventArgs::Bind(Reflect::ClassBuilder<LuaEventArgs>& b) {
  b.StaticProperty("EventId", &LuaEventArgs::EventId)
      .StaticMethod("Acquire", +[] { return Framework::ReferencePool::Acquire<LuaEventArgs>(); })
      .Field("LuaEventID", &LuaEventArgs::LuaEventID)
      .Field("UserData", &LuaEventArgs::UserData);
}

}  // namespace Game::Runtime
