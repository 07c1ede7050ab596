#include "game/ClientLayers.h"

#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "lua/LuaTypes.h"
#include "reflect/ReflectTypes.h"
#include "uikit/UIKitTypes.h"

namespace Game::Runtime {

void RegisterClientLayers() {
  Reflect::RegisterTypes();
  Engine::RegisterTypes();
  Lua::RegisterTypes();
  Framework::RegisterTypes();
  UIKit::RegisterTypes();
  RegisterTypes();
}

}  // namespace Game::Runtime
