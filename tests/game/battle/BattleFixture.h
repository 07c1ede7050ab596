#pragma once
// The start scene's framework object with the behavior-asset component, the
// Lua runtime and the application root, one frame in (so ClientApp has
// fetched its components), and behavior assets registered from JSON texts as
// the preload pipeline hands them over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player/Player.h"
#include "game/battle/BehaviorAsset.h"
#include "game/script/LuaComponent.h"
#include "reflect/Variant.h"

namespace Game::Runtime {

class BattleFixture : public testing::Test {
 protected:
  void SetUp() override;

  // Registers the JSON text under "Assets/Game/BuildResources/behavior/<name>.asset"; returns that key.
  std::string Preload(const std::string& name, const std::string& json);
  std::vector<Reflect::Variant> Run(const std::string& code) { return lua->Env()->DoString(code, "test"); }

  Engine::Player player{Engine::PlayerOptions{0.1, true, 60}};
  BehaviorAsset* assets = nullptr;
  LuaComponent* lua = nullptr;
};

}  // namespace Game::Runtime
