#pragma once
// Registers every layer's types once, in layer order, as the client does
// before it reads anything.
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "lua/LuaTypes.h"
#include "reflect/ReflectTypes.h"

namespace FuzzTarget {

inline void RegisterClientTypes() {
  static const bool registered = [] {
    Reflect::RegisterTypes();
    Engine::RegisterTypes();
    Lua::RegisterTypes();
    Framework::RegisterTypes();
    Game::Runtime::RegisterTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace FuzzTarget
