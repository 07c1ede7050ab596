#pragma once
// A script event carried through the framework's event component: the script
// event number and its payload. The Lua runtime component hands it to the
// script handlers registered for that number.
#include <any>

#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class LuaEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(LuaEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<LuaEventArgs>(); }
  int Id() const override { return EventId(); }

  int LuaEventID = -1;
  std::any UserData;

  LuaEventArgs& Fill(int luaEventid, std::any userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<LuaEventArgs>& b);
};

}  // namespace Game::Runtime
