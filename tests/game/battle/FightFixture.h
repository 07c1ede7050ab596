#pragma once
// A battle field over editor-mode content: the start scene's framework object
// (resources, events, Lua, timers, entities with the groups "Red" and "Blue",
// the behavior-asset component) and the entity template "Fighter" (a body
// with a box collider) shown as scripted entities of class "battle.fighter".
// Behavior assets come from JSON texts as the preload pipeline hands them over.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector3.h"
#include "engine/player/Player.h"
#include "framework/entity/EntityComponent.h"
#include "game/battle/BehaviorAsset.h"
#include "game/script/LuaComponent.h"
#include "support/TempFolder.h"

namespace Behavior {
class BehaviorTree;
}

namespace Game::Runtime {

class EntityLogic;

class FightFixture : public testing::Test {
 protected:
  void SetUp() override;

  // Registers the JSON text as "Assets/Game/BuildResources/behavior/<name>.asset"; returns that key.
  std::string Preload(const std::string& name, const std::string& json);
  // Shows a fighter in `group` at `position` and waits for it; its id.
  int ShowFighter(const std::string& group, const Engine::Vector3& position = {0, 0, 0});
  EntityLogic* Logic(int id) const;
  // The tree under `treeId` of the entity, from the pool of the behavior asset `name`.
  Behavior::BehaviorTree* TreeOn(int id, const std::string& name, int treeId = 0);
  void Frames(int count);

  Engine::Player player{Engine::PlayerOptions{0.1, true, 60}};
  TestSupport::TempFolder temp;
  Framework::EntityComponent* entities = nullptr;
  BehaviorAsset* assets = nullptr;
  LuaComponent* lua = nullptr;
};

}  // namespace Game::Runtime
