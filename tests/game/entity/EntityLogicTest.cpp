/*
 * Runs entity logic inside a framework object with resources, events, Lua, timers and a pool of
 * entities. A show returns an id at once and loads the prefab over later frames, so the tests pass
 * the id to await before they touch the entity. Logic with a Lua class forwards init, show, hide,
 * click and events to the script, which logs them in the Lua list "seen"; the fixture's function
 * of that name returns the log and empties it, so each read covers what happened since the last
 * one. Other tests cover logic without a script, attached effects and effect times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/frame/Time.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/entity/DefaultEntityHelper.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/DefaultEntityLogic.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityLogic.h"
#include "game/entity/EntityLuaData.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace Game::Runtime {
namespace {

namespace fs = std::filesystem;

// The prefabs are written below the temporary folder under this same path, so an asset name in a
// show is also the path of its file.
const std::string kEntityAssets = "Assets/Game/BuildResources/Entity/";

// The amount defaults to 0, so any value above it in a test comes from a running dissolve.
constexpr const char* kBurnShader = R"({"name": "Test/Burn",
  "properties": [{"name": "_BurnAmount", "type": "Float", "default": 0}],
  "passes": [{"vertex": "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }",
              "fragment": "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }"}]})";

// A class that writes each callback it gets into the global list `seen`.
constexpr const char* kHeroScript = R"(
local Hero = {}
Hero.__index = Hero
function Hero.new() return setmetatable({}, Hero) end
function Hero:OnInit(data) seen[#seen + 1] = "init " .. tostring(data) end
function Hero:OnShow(data) seen[#seen + 1] = "show " .. tostring(data) .. " " .. self.Id end
function Hero:OnHide() seen[#seen + 1] = "hide" end
function Hero:OnClick(name) seen[#seen + 1] = "click " .. name end
function Hero.OnEvent(name, args)
  seen[#seen + 1] = "event " .. tostring(name) .. " " .. tostring(args)
  if args == "answer" then return 42 end
end
return Hero
)";
// The "other" prefix in the log tells which class received a call when one pooled instance is
// bound first to the Hero class and then to this one.
constexpr const char* kOtherScript = R"(
local Other = {}
Other.__index = Other
function Other.new() return setmetatable({}, Other) end
function Other:OnInit(data) seen[#seen + 1] = "other init " .. tostring(data) end
function Other:OnShow(data) seen[#seen + 1] = "other show " .. tostring(data) end
return Other
)";

// Instances of "Hero" get a skinned renderer on "Body" drawing a material with "_BurnAmount".
class BurnableEntityHelper : public Framework::DefaultEntityHelper {
 public:
  // The material is only borrowed; the fixture owns it and hands in a raw pointer.
  explicit BurnableEntityHelper(Engine::Material* material) : material_(material) {}
  // The renderer is added after the base class has built the instance, since only then does "Body"
  // exist. A prefab without such a child, like "Fx", comes back unchanged, which gives the tests
  // an entity with no skinned renderer.
  Engine::GameObject* InstantiateEntity(Engine::Object* asset) override {
    Engine::GameObject* instance = DefaultEntityHelper::InstantiateEntity(asset);
    if (Engine::Transform* body = instance->transform()->Find("Body"))
      body->gameObject()->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(material_);
    return instance;
  }

 private:
  Engine::Material* material_;
};

// The start scene's framework object over editor-mode content: entity
// templates "Hero" (children "Body", "Head" and "Tail", the two last with
// colliders on layer 10, side by side) and "Fx" (an active and an inactive child), group
// "Role"; a main camera 10 units in front of "Head" on a 400 x 300 screen.
class EntityLogicTest : public testing::Test {
 protected:
  void SetUp() override {
    // The click test works in pixels projected by the camera, so the screen size is fixed rather
    // than left to the machine.
    Engine::Screen::SetSize(400, 300);
    Engine::SceneManager::CreateScene("Start");
    write("Hero.prefab", R"({"name": "Hero", "children": [
      {"name": "Body", "layer": 2},
      {"name": "Head", "layer": 10, "components": [{"type": "Engine.BoxCollider", "fields": {"size": [2, 2, 2]}}]},
      {"name": "Tail", "layer": 10, "transform": {"position": [1.5, 0, 0]},
       "components": [{"type": "Engine.BoxCollider", "fields": {"size": [1, 1, 1]}}]}]})");
    write("Fx.prefab", R"({"name": "Fx", "layer": 1, "children": [
      {"name": "Spark", "layer": 1}, {"name": "Off", "layer": 1, "active": false}]})");
    shader = Engine::Shader::Parse(kBurnShader, "Burn.shader");
    material = std::make_unique<Engine::Material>(shader.get());

    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
    events = framework->AddComponent<Framework::EventComponent>();
    lua = framework->AddComponent<LuaComponent>();
    framework->AddComponent<TimerComponent>();
    entities = framework->AddComponent<Framework::EntityComponent>();
    entities->SetEntityHelper(std::make_unique<BurnableEntityHelper>(material.get()));
    entities->AddEntityGroup("Role", 60, 8, 60, 0);
    (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
    auto* camera = new Engine::GameObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    // A frame runs between adding the components and the first use of Lua, so they have been
    // through a frame before InitLua is called.
    player.RunFrame();
    lua->InitLua();
    // Scripts are registered under their full asset path, while a show names the class with dots:
    // "entity.hero" stands for entity/hero.lua.bytes below the LuaScripts folder.
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/entity/hero.lua.bytes", bytes(kHeroScript));
    lua->AddScripts("Assets/Game/BuildResources/LuaScripts/entity/other.lua.bytes", bytes(kOtherScript));
    // The scripts append to this global without creating it, so it has to exist before the first
    // show.
    lua->Env()->DoString("seen = {}", "test");
  }
  void TearDown() override {
    // Input was given a reference to the replay, so the source is taken out before the fixture's
    // pointer destroys it.
    if (replay) Engine::Input::RemoveSource(*replay);
  }

  static Reflect::Bytes bytes(const std::string& text) { return Reflect::Bytes(text.begin(), text.end()); }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories(temp.Path() / kEntityAssets);
    std::ofstream(temp.Path() / kEntityAssets / name, std::ios::binary) << text;
  }
  static Reflect::Ref<EntityLuaData> luaData(const std::string& fn, const std::string& payload) {
    // The payload is wrapped twice, as a Variant inside an any, and reaches the script as the data
    // argument of OnInit and OnShow.
    return Reflect::Ref<EntityLuaData>(new EntityLuaData(fn, std::any(Reflect::Variant(payload))));
  }
  // Waits until the show ended either way, and one frame more for its events.
  Framework::Entity* await(int id) {
    // A failed wait is recorded but the function goes on, because gtest's ASSERT macros work only
    // in functions that return void. The result is null if the show failed, so callers check it
    // where that matters.
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !entities->IsLoadingEntity(id); }));
    player.RunFrame();
    return entities->GetEntity(id);
  }
  Framework::Entity* showHero(const std::string& fn, const std::string& payload) {
    return await(EntityExtension::ShowEntity(entities, kEntityAssets + "Hero.prefab", "Role", luaData(fn, payload)));
  }
  std::vector<std::string> seen() {
    // The log is taken and replaced within a single chunk. Entries are joined with a bar, so no
    // entry may contain one.
    auto results = lua->Env()->DoString("local s = seen; seen = {}; return table.concat(s, '|')", "test");
    std::vector<std::string> out;
    const std::string all = results.at(0).AsString();
    // For "init a|show a -3" the first bar is at 6, which gives "init a" and moves on to 7. No bar
    // follows, so the not-found value is cut to the length, 16, and the rest becomes the last
    // entry. An empty log skips the loop and gives an empty list.
    for (std::size_t at = 0; at < all.size();) {
      const std::size_t bar = std::min(all.find('|', at), all.size());
      out.push_back(all.substr(at, bar - at));
      at = bar + 1;
    }
    return out;
  }
  // Replays pointer events, frames counted from the next one.
  void replayPointer(const std::string& events, int frames) {
    // The replay is kept in the fixture because Input goes on using it during the frames run here.
    // A test that replays twice has to remove the old source first, since this assignment destroys
    // it.
    replay = std::make_unique<Engine::InputReplay>(Engine::InputReplay::Parse(events, "taps.json"));
    Engine::Input::AddSource(*replay);
    TestSupport::PlayerFrames::Run(player, frames);
  }
  Engine::Vector3 onScreen(const Engine::Vector3& world) { return Engine::Camera::main()->WorldToScreenPoint(world); }

  // A frame is 0.02 s, so 50 frames make one second.
  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  TestSupport::TempFolder temp;
  std::unique_ptr<Engine::Shader> shader;
  std::unique_ptr<Engine::Material> material;
  Framework::EventComponent* events = nullptr;
  LuaComponent* lua = nullptr;
  Framework::EntityComponent* entities = nullptr;
  std::unique_ptr<Engine::InputReplay> replay;
};

TEST_F(EntityLogicTest, GeneratedIdsCountDownFromMinusThreeAcrossBothShowsAndCallerIdsStayAsGiven) {
  // Generated ids start at -3 and fall by one with each show, and ShowEntity and ShowEmptyEntity
  // draw on the same counter. The ids are known at once, before anything has loaded.
  EXPECT_EQ(EntityExtension::ShowEntity(entities, kEntityAssets + "Hero.prefab", "Role", luaData("entity.hero", "")),
            -3);
  EXPECT_EQ(EntityExtension::ShowEmptyEntity(entities, kEntityAssets + "Fx.prefab", "Role", {}), -4);
  EXPECT_EQ(EntityExtension::ShowEntity(entities, kEntityAssets + "Hero.prefab", "Role", luaData("entity.hero", "")),
            -5);
  EXPECT_EQ(EntityExtension::ShowEntity(entities, std::int64_t{7}, kEntityAssets + "Fx.prefab", "Role",
                                        luaData("entity.hero", "")),
            7);
  EXPECT_EQ(EntityExtension::ID, -5) << "a caller's id uses up no generated one";
  // Only the last show is awaited; the checks below rely on the three earlier ones having finished
  // by then as well.
  await(7);
  // The call decides the logic type: an empty show gets the default logic, and a show with Lua
  // data gets the one that binds a script.
  EXPECT_EQ(&entities->GetEntity(-4)->Logic()->GetType(), &DefaultEntityLogic::StaticType());
  EXPECT_EQ(&entities->GetEntity(-5)->Logic()->GetType(), &EntityLogic::StaticType());
  EXPECT_EQ(EntityExtension::GetGroupEntitys(entities, "Role").size(), 4u);
  EntityExtension::SafeHideEntity(entities, 99);  // unknown: nothing
  EntityExtension::HideGroupEntitys(entities, "Role");
  // The count drops to 0 without a frame in between, so hidden entities stop counting at once.
  EXPECT_EQ(entities->EntityCount(), 0);
  EXPECT_TRUE(EntityExtension::GetGroupEntitys(entities, "None").empty());
}

TEST_F(EntityLogicTest, ShowHideShowBindsOnceForOneClassAndAgainForAnother) {
  Framework::Entity* first = showHero("entity.hero", "a");
  ASSERT_NE(first, nullptr);
  // A first show calls OnInit and then OnShow, and the script already sees the generated id in
  // self.Id during OnShow.
  EXPECT_THAT(seen(), testing::ElementsAre("init a", "show a -3"));
  EXPECT_EQ(first->gameObject()->name(), "Hero[-3]");
  EntityExtension::SafeHideEntity(entities, -3);
  EXPECT_EQ(first->gameObject()->name(), "Hero[-3](hide)");
  EXPECT_THAT(seen(), testing::ElementsAre("hide"));

  // The second show has a new id, -4, but returns the same entity from the pool. Its Lua object is
  // still of the class asked for, so OnInit is skipped and only OnShow runs, with the new data.
  EXPECT_EQ(showHero("entity.hero", "b"), first) << "the pooled instance";
  EXPECT_THAT(seen(), testing::ElementsAre("show b -4")) << "the bound object stays";
  EntityExtension::SafeHideEntity(entities, -4);
  // Throws away the "hide" entry, so the last check sees only what the new class logs.
  seen();
  EXPECT_EQ(showHero("entity.other", "c"), first);
  // A different class name means the old Lua object cannot be reused, so the same entity is bound
  // again and the new object gets its own OnInit before OnShow.
  EXPECT_THAT(seen(), testing::ElementsAre("other init c", "other show c"));
}

TEST_F(EntityLogicTest, OnEventGetsNoTableAndFireEventReturnsItsFirstResult) {
  auto* logic = static_cast<EntityLogic*>(showHero("entity.hero", "")->Logic());
  seen();
  // The script declares OnEvent with a dot, so its first parameter has to be the event name. Were
  // the object passed as well, the log would show a table in place of "Hurt". A handler that
  // returns nothing gives Nil.
  EXPECT_EQ(logic->FireEvent("Hurt", Reflect::Variant("x")).Kind(), Reflect::VariantKind::Nil);
  EXPECT_EQ(logic->FireEvent("Ask", Reflect::Variant("answer")).AsInt(), 42);
  EXPECT_THAT(seen(), testing::ElementsAre("event Hurt x", "event Ask answer"));
}

TEST_F(EntityLogicTest, HideUndoesThePresentationChangesOfTheShow) {
  Framework::Entity* hero = showHero("entity.hero", "");
  auto* logic = static_cast<EntityLogic*>(hero->Logic());
  Engine::Transform* t = hero->transform();
  const Engine::Quaternion rotation = t->rotation();
  ASSERT_NE(logic->MaterialPropertys(), nullptr);
  ASSERT_EQ(logic->MaterialPropertys()->size(), 1u);
  // This is the material the renderer's property wrapper writes to, kept so that the amount can
  // still be read after the hide.
  Engine::Material* burnt = (*logic->MaterialPropertys())[0]->material();

  // Each change below must differ from the prefab's state, or the checks after the hide would
  // prove nothing. Head gets layer 4 and the root layer 6, against 10 and 0 in the prefab.
  t->Find("Head")->gameObject()->SetLayer(4);
  hero->gameObject()->SetLayer(6);
  t->SetLocalScale({2, 3, 4});
  t->SetEulerAngles({0, 90, 0});
  int fired = 0;
  logic->CreateTimer(200, 0, [&](int) { ++fired; return false; });
  logic->SetCustomData("k", std::any(1));
  bool faded = false;
  logic->PlayFadeAway([&] { faded = true; });
  TestSupport::PlayerFrames::Run(player, 5);
  // Proves that the dissolve was under way, so the 0 found after the hide is a reset and not a
  // value that never changed.
  EXPECT_GT(burnt->GetFloat("_BurnAmount"), 0) << "the dissolve runs";

  EntityExtension::SafeHideEntity(entities, hero->Id());
  // A hidden entity is parked far out of the scene and not left where it was.
  EXPECT_EQ(t->position(), (Engine::Vector3{-99999, -99999, -99999}));
  EXPECT_EQ(t->localScale(), (Engine::Vector3{1, 1, 1}));
  // A quaternion and its negative describe the same rotation, so the two are compared by the
  // absolute value of their dot product, which is 1 when they match.
  EXPECT_NEAR(std::abs(glm::dot(t->rotation(), rotation)), 1, 1e-5f);
  EXPECT_EQ(hero->gameObject()->layer(), 0);
  // The children go back to the layers of the prefab, each to its own, and do not take the root's
  // layer.
  EXPECT_EQ(t->Find("Head")->gameObject()->layer(), 10);
  EXPECT_EQ(t->Find("Body")->gameObject()->layer(), 2);
  EXPECT_FLOAT_EQ(burnt->GetFloat("_BurnAmount"), 0);
  EXPECT_TRUE(logic->Timers().empty());
  EXPECT_FALSE(logic->GetCustomData("k").has_value());
  // These are 3 s, longer than the 2.2 s in which the next test sees a dissolve finish. A timer or
  // tween that had survived the hide would show up in the checks below.
  TestSupport::PlayerFrames::Run(player, 150);  // past the timer and the dissolve's end
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(faded) << "a killed dissolve never completes";
  EXPECT_FLOAT_EQ(burnt->GetFloat("_BurnAmount"), 0);
}

TEST_F(EntityLogicTest, ADissolveEndsWithTheEntityInactiveAndTheActionCalledOncePerRenderer) {
  Framework::Entity* hero = showHero("entity.hero", "");
  auto* logic = static_cast<EntityLogic*>(hero->Logic());
  int calls = 0;
  logic->PlayFadeAway([&] { ++calls; });
  TestSupport::PlayerFrames::Run(player, 110);  // 2.2 s
  // The hero has one skinned renderer, so the action runs once. With more renderers it would run
  // once for each, and an action that must happen a single time would have to allow for that.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hero->gameObject()->activeSelf());
  // The amount is back at 0 once the dissolve is over, so the pooled instance does not start its
  // next show already burnt.
  EXPECT_FLOAT_EQ((*logic->MaterialPropertys())[0]->material()->GetFloat("_BurnAmount"), 0);
}

TEST_F(EntityLogicTest, AnEntityWithoutSkinnedRenderersDissolvesNothingAndNeverCallsTheAction) {
  const int id = EntityExtension::ShowEntity(entities, kEntityAssets + "Fx.prefab", "Role", luaData("entity.hero", ""));
  auto* logic = static_cast<EntityLogic*>(await(id)->Logic());
  ASSERT_NE(logic->MaterialPropertys(), nullptr);
  // The list exists but is empty, since "Fx" has no "Body" for the helper to put a renderer on.
  // With nothing to dissolve, the action is never called and the entity stays active, so a caller
  // cannot wait for the action to hide it.
  EXPECT_TRUE(logic->MaterialPropertys()->empty());
  int calls = 0;
  logic->PlayFadeAway([&] { ++calls; });
  TestSupport::PlayerFrames::Run(player, 110);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(entities->GetEntity(id)->gameObject()->activeSelf());
  EXPECT_EQ(logic->GetCurrentAnimState(), "") << "no animator";
}

TEST_F(EntityLogicTest, AClickNeedsPressAndReleaseOnOneColliderLessThanTenPixelsApart) {
  showHero("entity.hero", "");
  seen();
  const Engine::Vector3 head = onScreen({0, 0, 0});
  const Engine::Vector3 tail = onScreen({1.5f, 0, 0});
  // The head's box is 2 wide around 0 and the tail's is 1 wide around 1.5, so they touch at x = 1.
  const float edge = onScreen({1, 0, 0}).x;  // where the head's box meets the tail's
  struct Case {
    const char* name;
    float pressX, releaseX;
    bool clicks;
  };
  // A 9 pixel move still clicks and a 12 pixel move does not, although both stay on the head. The
  // fourth case presses and releases 4 pixels either side of the tail's centre, so both points are
  // on the tail and it clicks. The last one is only 8 pixels apart but crosses from one box to the
  // other, so the distance alone is not enough.
  const Case cases[] = {
      {"tap on the head", head.x, head.x, true},
      {"release 9 pixels away, still on the head", head.x, head.x + 9, true},
      {"release 12 pixels away, still on the head", head.x, head.x + 12, false},
      {"release over another collider", tail.x - 4, tail.x + 4, true},
      {"press on the head, release on the tail 8 pixels away", edge - 4, edge + 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The replay counts in absolute frame numbers, so the events are placed relative to the
    // current frame: the press on the next one and the release two later. Running 4 frames covers
    // both and leaves one to spare.
    const long next = Engine::Time::frameCount() + 1;
    const std::string events = "[{\"frame\": " + std::to_string(next) + ", \"type\": \"pointerDown\", \"position\": [" +
                               std::to_string(c.pressX) + ", " + std::to_string(head.y) + "]}, {\"frame\": " +
                               std::to_string(next + 2) + ", \"type\": \"pointerUp\", \"position\": [" +
                               std::to_string(c.releaseX) + ", " + std::to_string(head.y) + "]}]";
    // The source of the previous case is removed while it still exists; replayPointer replaces and
    // destroys it.
    if (replay) Engine::Input::RemoveSource(*replay);
    replayPointer(events, 4);
    const std::vector<std::string> got = seen();
    if (c.clicks)
      EXPECT_THAT(got, testing::ElementsAre(testing::StartsWith("click ")));
    else
      EXPECT_TRUE(got.empty()) << got.front();
  }
}

TEST_F(EntityLogicTest, AttachWithALayerMovesTheEffectAndItsActiveChildren) {
  const int hero = EntityExtension::ShowEmptyEntity(entities, kEntityAssets + "Hero.prefab", "Role", {});
  auto* logic = static_cast<DefaultEntityLogic*>(await(hero)->Logic());
  const int withLayer = logic->AttachEntity(kEntityAssets + "Fx.prefab", "Role", "Body", 5);
  const int without = logic->AttachEntity(kEntityAssets + "Fx.prefab", "Role", "Head");
  // Until an effect has loaded, its id waits in this list, in the order of the attach calls. The
  // list is empty once both have arrived.
  EXPECT_THAT(logic->WaitEntitysID(), testing::ElementsAre(withLayer, without));
  await(withLayer);
  await(without);
  EXPECT_TRUE(logic->WaitEntitysID().empty());
  Engine::Transform* fx = entities->GetEntity(withLayer)->transform();
  EXPECT_EQ(fx->parent(), entities->GetEntity(hero)->transform()->Find("Body"));
  // The effect sits at the origin of the child it was attached to, whatever the place of that
  // child in the world.
  EXPECT_EQ(fx->localPosition(), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(fx->gameObject()->layer(), 5);
  // Everything in the "Fx" prefab is on layer 1, so a 5 can only come from the attach. The effect
  // attached without a layer keeps its 1.
  EXPECT_EQ(fx->Find("Spark")->gameObject()->layer(), 5);
  EXPECT_EQ(fx->Find("Off")->gameObject()->layer(), 1) << "inactive children keep their layer";
  Engine::Transform* plain = entities->GetEntity(without)->transform();
  EXPECT_EQ(plain->parent(), entities->GetEntity(hero)->transform()->Find("Head"));
  EXPECT_EQ(plain->gameObject()->layer(), 1);

  // Hiding parks it with the scale and layers of its first init.
  Engine::Transform* heroTransform = entities->GetEntity(hero)->transform();
  heroTransform->SetLocalScale({3, 3, 3});
  EntityExtension::SafeHideEntity(entities, hero);
  EXPECT_EQ(heroTransform->position(), (Engine::Vector3{-99999, -99999, -99999}));
  EXPECT_EQ(heroTransform->localScale(), (Engine::Vector3{1, 1, 1}));
  // The hero is the only entity hidden by the test; the effect goes with it because it is
  // attached.
  EXPECT_FALSE(entities->HasEntity(withLayer)) << "attached children hide with it";
}

TEST_F(EntityLogicTest, EffectTimesLoopEndlesslyOrTruncateToWholeSeconds) {
  struct System {
    bool emits, loops;
    float delay, duration, lifetime, rate;
  };
  struct Case {
    const char* name;
    std::vector<System> systems;
    int expected;
  };
  // The expected times are in milliseconds but cut to whole seconds first: 0.5 + max(1, 2.7) = 3.2
  // s becomes 3000. Without a rate the duration of 9 is ignored and 1.2 s becomes 1000. One
  // looping system that emits makes the result -1 whatever the others last, while one with
  // emission off is left out altogether, leaving 2 s.
  const Case cases[] = {
      {"no systems", {}, 0},
      {"1.9 s truncates", {{true, false, 0, 1.9f, 1, 10}}, 1000},
      {"delay plus the longer of duration and lifetime", {{true, false, 0.5f, 1, 2.7f, 10}}, 3000},
      {"no rate: the lifetime alone", {{true, false, 0, 9, 1.2f, 0}}, 1000},
      {"a looping emitter is endless", {{true, false, 0, 8, 1, 10}, {true, true, 0, 1, 1, 10}}, -1},
      {"a disabled looping emitter does not count", {{true, false, 0, 2, 1, 10}, {false, true, 0, 9, 9, 10}}, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* object = new Engine::GameObject(c.name);
    // The entity component is put on a plain object and never shown, since the calculation needs
    // only the particle systems below it.
    auto* entity = object->AddComponent<Framework::Entity>();
    for (const System& s : c.systems) {
      auto* child = new Engine::GameObject("ps");
      child->transform()->SetParent(object->transform());
      auto* particles = child->AddComponent<Engine::ParticleSystem>();
      particles->main()->loop = s.loops;
      particles->main()->startDelay = s.delay;
      particles->main()->duration = s.duration;
      particles->main()->startLifetime = s.lifetime;
      particles->emission()->enabled = s.emits;
      particles->emission()->rateOverTime = s.rate;
    }
    EXPECT_EQ(EntityExtension::GetEffectTimes(entity), c.expected);
  }
}

TEST_F(EntityLogicTest, AMissingAssetFailsWithTheShowsUserData) {
  // The handler is a lambda turned into a plain function pointer by the unary plus, which works
  // only without captures, so the result has to go through a static.
  static EntityLuaData* carried = nullptr;
  events->Subscribe(Framework::ShowEntityFailureEventArgs::EventId(),
                    Framework::EventHandler::Of(+[](Reflect::Object*, Framework::GameEventArgs& e) {
                      carried = EntityLuaData::From(static_cast<Framework::ShowEntityFailureEventArgs&>(e).UserData);
                    }));
  Reflect::Ref<EntityLuaData> data = luaData("entity.hero", "mine");
  const int id = EntityExtension::ShowEntity(entities, kEntityAssets + "Missing.prefab", "Role", data);
  // A failed show also ends the loading state, so await returns, with null because no entity was
  // made.
  EXPECT_EQ(await(id), nullptr);
  // The very object passed to the show comes back, not an equal copy, so a listener can match a
  // failure to its request.
  EXPECT_EQ(carried, data.Get());
}

TEST_F(EntityLogicTest, ScriptsShowThroughClientAppEntityAndDriveTheirLogic) {
  auto run = [&](const std::string& code) { return lua->Env()->DoString(code, "test"); };
  // The script reaches the entity component through ClientApp and calls the extension functions
  // with a colon, as if they were its own methods.
  const auto id = run(R"(
    local E = Game.Runtime.ClientApp.Entity
    return E:ShowEntity(")" + kEntityAssets + R"(Hero.prefab", "Role", Game.Runtime.EntityLuaData("entity.hero", "s")))");
  ASSERT_EQ(id.at(0).AsInt(), -3);
  ASSERT_NE(await(-3), nullptr);
  EXPECT_THAT(seen(), testing::ElementsAre("init s", "show s -3"));
  // One chunk returns six results, checked below in the same order: the event's answer, the stored
  // value, the property just set, visibility, the effect time and whether the entity exists.
  const auto answers = run(R"(
    local E = Game.Runtime.ClientApp.Entity
    local logic = E:GetEntity(-3).Logic
    logic:SetCustomData("k", "v")
    logic.DrawDis = 2.5
    return logic:FireEvent("Ask", "answer"), logic:GetCustomData("k"), logic.DrawDis, logic.IsBecameVisible,
           E:GetEntity(-3):GetEffectTimes(), E:HasEntity(-3))");
  EXPECT_EQ(answers.at(0).AsInt(), 42);
  EXPECT_EQ(answers.at(1).AsString(), "v");
  EXPECT_DOUBLE_EQ(answers.at(2).AsFloat(), 2.5);
  EXPECT_TRUE(answers.at(3).AsBool()) << "a fresh tracker on the skinned renderer's object";
  // The hero prefab has no particle systems, so its effect time is 0 and not the -1 of an endless
  // effect.
  EXPECT_EQ(answers.at(4).AsInt(), 0);
  EXPECT_TRUE(answers.at(5).AsBool());
  run("Game.Runtime.ClientApp.Entity:SafeHideEntity(-3)");
  EXPECT_FALSE(entities->HasEntity(-3));
}

}  // namespace
}  // namespace Game::Runtime
