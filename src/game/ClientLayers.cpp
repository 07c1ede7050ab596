/*
 * Calls the type registration of each layer in turn, the lower ones before those built on them.
 */
#include "game/ClientLayers.h"

#include "behavior/BehaviorTypes.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "lua/LuaTypes.h"
#include "reflect/ReflectTypes.h"
#include "tween/TweenTypes.h"
#include "uikit/UIKitTypes.h"

namespace Game::Runtime {

void RegisterClientLayers() {
  Reflect::RegisterTypes();
  Engine::RegisterTypes();
  Lua::RegisterTypes();
  Tween::RegisterTypes();
  Framework::RegisterTypes();
  UIKit::RegisterTypes();
  Behavior::RegisterTypes();
  // Unqualified, this is Game::Runtime::RegisterTypes, the program's own types, which have to
  // follow the framework's.
  RegisterTypes();
}

}  // namespace Game::Runtime
