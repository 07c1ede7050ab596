#pragma once
// A battle world over editor-mode content: the framework's components with
// entity groups "Effect" and "Enemy", the empty effect "fx_empty", a flying
// effect "fx_ball" (no particle systems) and fighters "Hero" (a child
// "Chest") whose script class "battle.target" writes each event it gets into
// the global list `seen` as "<event> <tag>"; behavior assets preloaded from
// JSON texts. Frames are 0.1 s of game time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "behavior/tree/BehaviorTree.h"
#include "engine/math/Vector3.h"
#include "engine/player/Player.h"
#include "framework/entity/EntityComponent.h"
#include "game/battle/BehaviorAsset.h"
#include "game/script/LuaComponent.h"
#include "support/TempFolder.h"

namespace Game::Runtime {

class SkillWorld : public testing::Test {
 protected:
  static constexpr const char* kBall = "Assets/Game/BuildResources/Effect/Prefabs/fx_ball.prefab";
  static constexpr const char* kHero = "Assets/Game/BuildResources/Entity/Hero.prefab";

  void SetUp() override;
  void TearDown() override;

  // Registers the JSON text as the behavior asset `name`; returns its key.
  std::string Preload(const std::string& name, const std::string& json);
  // A tree of the preloaded asset on `object`, not started.
  Behavior::BehaviorTree* AddTree(Engine::GameObject* object, const std::string& name);
  // Shows a fighter with its script, `tag` as its user data, and puts it at `at`.
  Framework::Entity* ShowFighter(int id, const std::string& tag, const Engine::Vector3& at,
                                 const std::string& group = "Enemy");
  void Frames(int count);
  // Frames until `done` holds; the number of frames run.
  int FramesUntil(const std::function<bool()>& done);
  std::vector<std::string> Seen();
  std::vector<Reflect::Variant> Run(const std::string& code) { return lua->Env()->DoString(code, "test"); }

  TestSupport::TempFolder temp;
  Engine::Player player{Engine::PlayerOptions{0.1, true, 60}};
  Framework::EntityComponent* entities = nullptr;
  BehaviorAsset* assets = nullptr;
  LuaComponent* lua = nullptr;
};

}  // namespace Game::Runtime
