#include "game/script/LuaEventArgs.h"

namespace Game::Runtime {

LuaEventArgs& LuaEventArgs::Fill(int luaEventid, std::any userData) {
  LuaEventID = luaEventid;
  UserData = std::move(userData);
  return *this;
}

void LuaEventArgs::Clear() {
  LuaEventID = -1;
  UserData.reset();
}

void LuaEventArgs::Bind(Reflect::ClassBuilder<LuaEventArgs>& b) {
  b.StaticProperty("EventId", &LuaEventArgs::EventId)
      .Field("LuaEventID", &LuaEventArgs::LuaEventID)
      .Field("UserData", &LuaEventArgs::UserData);
}

}  // namespace Game::Runtime
