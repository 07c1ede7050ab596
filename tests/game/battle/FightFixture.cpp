/*
 * Builds a small running game for the battle tests and gives them short calls to put fighters and
 * behavior trees into it. SetUp writes a prefab into a temporary folder, points the resource
 * component at that folder, adds the framework components and starts Lua. Tests then hand JSON to
 * Preload, show fighters with ShowFighter and reach their trees through TreeOn, which relies on
 * Logic. The entity id ties these calls together, and `player` supplies the frames on which
 * loading, physics and trees advance.
 */
#include "FightFixture.h"

#include <filesystem>
#include <fstream>

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/entity/Entity.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "game/entity/EntityLuaData.h"
#include "game/timer/TimerComponent.h"
#include "support/PlayerFrames.h"

namespace Game::Runtime {

namespace {

constexpr const char* kFightScript = R"(
local Fighter = {}
Fighter.__index = Fighter
function Fighter.new() return setmetatable({}, Fighter) end
return Fighter
)";
const std::string kFightEntityAssets = "Assets/Game/BuildResources/Entity/";

}  // namespace

void FightFixture::SetUp() {
  namespace fs = std::filesystem;
  Engine::SceneManager::CreateScene("Start");
  fs::create_directories(temp.Path() / kFightEntityAssets);
  // The temporary stream closes at the end of this statement, so the prefab is complete on disk
  // before a fighter is loaded.
  std::ofstream(temp.Path() / kFightEntityAssets / "Fighter.prefab") << R"({"name": "Fighter", "children": [
    {"name": "Body", "components": [{"type": "Engine.BoxCollider", "fields": {"size": [1, 2, 1]}}]}]})";
  auto* framework = new Engine::GameObject("GameFramework");
  framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
  framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
  framework->AddComponent<Framework::EventComponent>();
  lua = framework->AddComponent<LuaComponent>();
  framework->AddComponent<TimerComponent>();
  entities = framework->AddComponent<Framework::EntityComponent>();
  entities->AddEntityGroup("Red", 60, 16, 60, 0);
  entities->AddEntityGroup("Blue", 60, 16, 60, 0);
  assets = framework->AddComponent<BehaviorAsset>();
  (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
  // One frame passes between adding the components and starting Lua; the script is added only
  // after InitLua.
  player.RunFrame();
  lua->InitLua();
  const std::string script = kFightScript;
  lua->AddScripts("Assets/Game/BuildResources/LuaScripts/battle/fighter.lua.bytes",
                  Reflect::Bytes(script.begin(), script.end()));
}

std::string FightFixture::Preload(const std::string& name, const std::string& json) {
  std::string key = "Assets/Game/BuildResources/behavior/" + name + ".asset";
  Engine::TextAsset text(name, Reflect::Bytes(json.begin(), json.end()));
  // `text` lives on this stack frame and is lent for the call. A refused asset fails the test, yet
  // the key is still returned.
  EXPECT_TRUE(assets->AddPreloadedAsset(key, &text)) << key;
  return key;
}

int FightFixture::ShowFighter(const std::string& group, const Engine::Vector3& position) {
  int id = EntityExtension::ShowEntity(entities, kFightEntityAssets + "Fighter.prefab", group,
                                       Reflect::MakeRef<EntityLuaData>("battle.fighter"));
  // Showing takes frames, so they run until the id is no longer loading. The entity can still be
  // missing then, which the next check reports.
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !entities->IsLoadingEntity(id); }));
  Framework::Entity* entity = entities->GetEntity(id);
  EXPECT_NE(entity, nullptr) << "fighter " << id << " did not show";
  if (entity != nullptr) entity->transform()->SetPosition(position);
  return id;
}

EntityLogic* FightFixture::Logic(int id) const {
  Framework::Entity* entity = entities->GetEntity(id);
  // Null stands both for an id without an entity and for an entity whose logic is not an
  // EntityLogic.
  return entity != nullptr ? dynamic_cast<EntityLogic*>(entity->Logic()) : nullptr;
}

Behavior::BehaviorTree* FightFixture::TreeOn(int id, const std::string& name, int treeId) {
  EntityLogic* logic = Logic(id);
  return logic != nullptr ? logic->GetOrAddBehavior(treeId, "Assets/Game/BuildResources/behavior/" + name + ".asset")
                          : nullptr;
}

void FightFixture::Frames(int count) { TestSupport::PlayerFrames::Run(player, count); }

}  // namespace Game::Runtime
