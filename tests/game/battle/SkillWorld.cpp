/*
 * Builds a small battle world in a temporary folder and steps it frame by frame for the tests.
 * SetUp writes the prefabs, assembles the framework components, runs a first frame and then brings
 * up Lua with the fighter script. Tests call Preload before AddTree for the same name, since
 * AddTree looks the asset up under the key Preload stored. Fighter events travel through the Lua
 * global `seen`, which Seen turns back into strings.
 */
#include "SkillWorld.h"

#include <filesystem>
#include <fstream>

#include "behavior/tree/ExternalBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLuaData.h"
#include "game/timer/TimerComponent.h"
#include "support/PlayerFrames.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {
namespace {

// OnEvent is a closure made per fighter and takes no self. It reads o.tag when the event arrives,
// because OnInit sets the tag after `new` has returned.
constexpr const char* kTargetScript = R"(
local Target = {}
Target.__index = Target
function Target.new()
  local o = setmetatable({}, Target)
  o.OnEvent = function(name, args) seen[#seen + 1] = name .. " " .. tostring(o.tag) .. " " .. type(args) end
  return o
end
function Target:OnInit(tag) self.tag = tag end
return Target
)";

// The stream is a temporary, so the file is flushed and closed by the time this returns.
void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

void SkillWorld::SetUp() {
  // The layout under the temporary folder must match the asset paths used as keys, such as kHero,
  // because that folder becomes the editor resource path below.
  const std::filesystem::path root = temp.Path() / "Assets/Game/BuildResources";
  write(root / "Effect/Prefabs/fx_empty.prefab", R"({"name": "fx_empty"})");
  write(root / "Effect/Prefabs/fx_ball.prefab", R"({"name": "fx_ball", "children": [{"name": "Glow"}]})");
  write(root / "Entity/Hero.prefab", R"({"name": "Hero", "children": [
    {"name": "Chest", "transform": {"position": [0, 1, 0], "rotation": [0, 45, 0]}}]})");

  Engine::SceneManager::CreateScene("Battle");
  auto* framework = new Engine::GameObject("GameFramework");
  framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
  framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
  framework->AddComponent<Framework::EventComponent>();
  lua = framework->AddComponent<LuaComponent>();
  framework->AddComponent<TimerComponent>();
  entities = framework->AddComponent<Framework::EntityComponent>();
  entities->AddEntityGroup("Effect", 60, 16, 60, 0);
  entities->AddEntityGroup("Enemy", 60, 16, 60, 0);
  assets = framework->AddComponent<BehaviorAsset>();
  (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
  player.RunFrame();
  lua->InitLua();
  const std::string script = kTargetScript;
  // The script is handed over from memory. Its key spells the class name "battle.target" as a
  // folder and a file.
  lua->AddScripts("Assets/Game/BuildResources/LuaScripts/battle/target.lua.bytes",
                  Reflect::Bytes(script.begin(), script.end()));
  // Has to exist before a fighter gets an event: taking the length of a nil `seen` is a Lua error.
  lua->Env()->DoString("seen = {}", "test");
}

// The tween manager is static and outlives the fixture, so running tweens are stopped before the
// world goes away.
void SkillWorld::TearDown() { Tween::TweenManager::KillAll(false); }

std::string SkillWorld::Preload(const std::string& name, const std::string& json) {
  std::string key = "Assets/Game/BuildResources/behavior/" + name + ".asset";
  Engine::TextAsset text(name, Reflect::Bytes(json.begin(), json.end()));
  EXPECT_TRUE(assets->AddPreloadedAsset(key, &text)) << key;
  return key;
}

// An unknown name is reported as a test failure, yet a tree without an asset is still returned, so
// the caller has a valid pointer. StartWhenEnabled is switched off to leave time for setting
// variables before EnableBehavior.
Behavior::BehaviorTree* SkillWorld::AddTree(Engine::GameObject* object, const std::string& name) {
  auto found = assets->BehaviorDic.find("Assets/Game/BuildResources/behavior/" + name + ".asset");
  EXPECT_NE(found, assets->BehaviorDic.end()) << name;
  auto* tree = object->AddComponent<Behavior::BehaviorTree>();
  tree->StartWhenEnabled = false;
  tree->SetExternalBehavior(found != assets->BehaviorDic.end() ? found->second.Get() : nullptr);
  return tree;
}

Framework::Entity* SkillWorld::ShowFighter(int id, const std::string& tag, const Engine::Vector3& at,
                                           const std::string& group) {
  EntityExtension::ShowEntity(entities, id, kHero, group, Reflect::MakeRef<EntityLuaData>("battle.target", std::any(Reflect::Variant(tag))));
  FramesUntil([&] { return entities->HasEntity(id); });
  Framework::Entity* entity = entities->GetEntity(id);
  EXPECT_NE(entity, nullptr) << "fighter " << id;
  if (entity != nullptr) entity->transform()->SetPosition(at);
  return entity;
}

void SkillWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) player.RunFrame();
}

int SkillWorld::FramesUntil(const std::function<bool()>& done) {
  // Counts the checks at which `done` was still false: a condition that holds at the first check
  // gives 0, one that holds at the third gives 2.
  int ran = 0;
  // Assets load on the resource worker: the wall clock bounds the wait, not the frame count.
  const bool reached = TestSupport::PlayerFrames::RunUntil(player, [&] { return done() || (++ran, false); });
  EXPECT_TRUE(reached) << "gave up waiting after " << ran << " frames";
  return ran;
}

std::vector<std::string> SkillWorld::Seen() {
  std::vector<std::string> out;
  // Lua joins the events with '|' and the loop cuts them apart again: "Hurt A table|Hurt B table"
  // gives two entries. An empty list joins to an empty string, which gives none.
  for (const Reflect::Variant& v : lua->Env()->DoString("return table.concat(seen, '|')", "test")) {
    const std::string all = v.AsString();
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t bar = all.find('|', start);
      if (bar == std::string::npos) bar = all.size();
      out.push_back(all.substr(start, bar - start));
      start = bar + 1;
    }
  }
  return out;
}

}  // namespace Game::Runtime
