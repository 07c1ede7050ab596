// The suite's environment has run the client's start-up registration once, in
// layer order; running it again must leave the registry as it is.
#include <gtest/gtest.h>

#include <vector>

#include "behavior/BehaviorTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/core/ClientApp.h"
#include "lua/ApiDocs.h"
#include "lua/LuaTypes.h"
#include "reflect/ReflectTypes.h"
#include "reflect/Registry.h"

namespace {

TEST(StartUp, RegisteringTheLayersAgainChangesNothing) {
  // A copy of the pointers, not a reference to the registry's own list, so the comparison after
  // the second registration has a fixed state to hold against. It covers order and identity: a
  // type registered twice, moved or replaced by a new TypeInfo would show.
  std::vector<const Reflect::TypeInfo*> types(Reflect::Registry::Types().begin(), Reflect::Registry::Types().end());
  std::string annotations = Lua::ApiDocs::Annotations();
  const Reflect::TypeInfo* timerSlot = Game::Runtime::ClientApp::SlotType(Game::Runtime::ClientApp::Slot::Timer);

  Reflect::RegisterTypes();
  Engine::RegisterTypes();
  Lua::RegisterTypes();
  Framework::RegisterTypes();
  Behavior::RegisterTypes();
  Game::Runtime::RegisterTypes();

  EXPECT_EQ(std::vector<const Reflect::TypeInfo*>(Reflect::Registry::Types().begin(), Reflect::Registry::Types().end()),
            types);
  EXPECT_EQ(Lua::ApiDocs::Annotations(), annotations) << "no operation was bound twice";
  EXPECT_EQ(Game::Runtime::ClientApp::SlotType(Game::Runtime::ClientApp::Slot::Timer), timerSlot);
}

TEST(StartUp, TheLayersComeInOrderInTheRegistry) {
  std::vector<std::string> namespaces;
  for (const Reflect::TypeInfo* type : Reflect::Registry::Types()) {
    // Keeps the part before the first dot, so "Game.Runtime" becomes "Game". Without a dot, find
    // gives npos and substr returns the whole name.
    std::string ns = type->Namespace().substr(0, type->Namespace().find('.'));
    if (ns == "OrvoSDK") ns = "Game";  // the program's Android bridge keeps the SDK's namespace
    // Folds only neighbouring repeats. A layer whose types turn up again after another layer's is
    // listed twice, and the comparison below fails.
    if (namespaces.empty() || namespaces.back() != ns) namespaces.push_back(ns);
  }
  EXPECT_EQ(namespaces, (std::vector<std::string>{"Reflect", "Engine", "Tween", "Framework", "UIKit", "Behavior", "Game"}));
}

}  // namespace
