/*
 * Runs scene logic end to end under a real player: scenes are loaded from files in a temp folder,
 * their Lua scripts write callbacks to a global journal, and the tests compare that journal with
 * the lines and order they expect. The fixture builds the framework objects, starts Lua and
 * registers the scripts; load() then brings in a scene, and further frames or direct calls on
 * SceneExtension and SceneLogic cause more callbacks. Reading the journal empties it, so an
 * expectation covers what happened since the last read. Frames have a fixed step of 0.02 s, so
 * waits are counted in frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"
#include "engine/device/Screen.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/scene/SceneExtension.h"
#include "game/scene/SceneLoadEvent.h"
#include "game/scene/SceneLoadEventRegister.h"
#include "game/scene/SceneLogic.h"
#include "game/scene/SceneLuaData.h"
#include "game/script/LuaComponent.h"
#include "game/timer/TimerComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"
#include "uikit/UIObjectFactory.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace Game::Runtime {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Every callback of a scene script appends "<module>:<callback> <user data>" to the global journal.
std::string sceneScript(const std::string& name) {
  // The journal is looked up as a global when note() runs, so the fixture can swap in an empty
  // table without reloading scripts. The update count is kept per instance and compared with
  // exactly 2, so selfAction runs once per instance; the "went on" line after it shows that the
  // update carried on once the action returned.
  return "local C = {}\nC.__index = C\nfunction C.new() return setmetatable({}, C) end\n"
         "local function note(s) journal[#journal + 1] = '" + name + ":' .. s end\n"
         "function C:OnInit(d) note('init ' .. tostring(d)) end\n"
         "function C:OnEnter(d) note('enter ' .. tostring(d)) end\n"
         "function C:OnActive() note('active') end\n"
         "function C:OnInActive() note('inactive') end\n"
         "function C:OnPause() note('pause') end\n"
         "function C:OnRecover() note('recover') end\n"
         "function C:OnUpdate(e, r)\n"
         "  self.updates = (self.updates or 0) + 1\n"
         "  if selfAction and self.updates == 2 then selfAction(self); note('went on') end\n"
         "end\n"
         "function C:OnQuit(d) note('quit ' .. tostring(d)) end\n"
         "function C:OnRayHit(o, p) note('ray ' .. o.name) end\n"
         "return C\n";
}

// User data as a script gives it.
std::any scriptText(const char* text) { return std::any(Reflect::Variant(std::string(text))); }

// One pointer release at a screen position, in the frame it is armed for.
class Tap : public Engine::InputSource {
 public:
  // Press and release are delivered in the same read at the same position, and the source disarms
  // itself, so one arming gives one tap however many frames follow.
  void Read(long, std::vector<Engine::InputEvent>& events) override {
    if (!armed) return;
    armed = false;
    Engine::InputEvent down{Engine::InputEventType::PointerDown};
    down.position = at;
    events.push_back(down);
    Engine::InputEvent up{Engine::InputEventType::PointerUp};
    up.position = at;
    events.push_back(up);
  }
  bool armed = false;
  Engine::Vector2 at{0, 0};
};

// The start scene's framework (resources in editor mode over a temp folder,
// events, scenes, the Lua runtime, timers), the scene-load relay and the
// application root; scenes "A" and "B" each with a "root" object, scripts
// "scene.a" and "scene.b".
class SceneLogicTest : public testing::Test {
 protected:
  // Order matters here: the scene files and scripts must be in place before a test loads a scene,
  // and InitLua must have run before the fixture uses the Lua environment.
  void SetUp() override {
    // Loaded under the path that ActiveScenePath is later compared with when the tests expect a
    // fall back to the start scene.
    Engine::SceneManager::LoadSceneFromText(R"({"name": "Start"})", SceneExtension::kStartScenePath);
    writeScene("A");
    writeScene("B");
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    framework->AddComponent<Framework::EventComponent>();
    framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
    scenes = framework->AddComponent<Framework::SceneComponent>();
    lua = framework->AddComponent<LuaComponent>();
    framework->AddComponent<TimerComponent>();
    (new Engine::GameObject("SceneLoadEventRegister"))->AddComponent<SceneLoadEventRegister>();
    (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
    Engine::Input::AddSource(tap);
    player.RunFrame();
    lua->InitLua();
    // The three modules share one body and differ in the name they write. "self" is for the test
    // whose script acts on its own scene.
    for (const char* name : {"a", "b", "self"}) {
      std::string text = sceneScript(name);
      // Scripts are registered by a path with a slash, "scene/a", while scenes ask for them by
      // module name, "scene.a".
      lua->AddScripts(AssetUtility::GetLuaScriptsPath(std::string("scene/") + name), Reflect::Bytes(text.begin(), text.end()));
    }
    // Must come before the first callback: note() takes the length of the journal, and on nil that
    // is a Lua error.
    run("journal = {}");
  }
  // The tap source is a member of the fixture, so Input has to let go of it before the fixture is
  // destroyed.
  void TearDown() override { Engine::Input::RemoveSource(tap); }

  // Folders are made first because ofstream does not create them. The stream is a temporary, so
  // the file is closed and complete when this returns.
  void writeScene(const std::string& name) {
    const fs::path file = temp.Path() / AssetUtility::GetScenePath(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name": ")" << name << R"(", "objects": [{"name": "root"}]})";
  }
  // Gives the values the chunk returns; indexing the result with [0] is valid only when the code
  // has a return statement that yields something.
  std::vector<Reflect::Variant> run(const std::string& code) { return lua->Env()->DoString(code, "test"); }
  // Reads the lines one by one, from 1 as Lua counts, then puts an empty table in place. Tests
  // also call it as a bare statement to drop lines they do not care about.
  std::vector<std::string> journal() {
    std::vector<std::string> lines;
    auto n = run("return #journal")[0].AsInt();
    for (int i = 1; i <= n; ++i) lines.push_back(run("return journal[" + std::to_string(i) + "]")[0].AsString());
    run("journal = {}");
    return lines;
  }
  // Starts the load, runs frames until the scene is no longer loading, then one frame more. A
  // failed ASSERT_TRUE leaves only this helper; the calling test goes on.
  void load(const std::string& name, const std::string& fn, const std::string& userData) {
    SceneExtension::LoadSceneAddLogic(scenes, name, Reflect::MakeRef<SceneLuaData>(fn, scriptText(userData.c_str())).Get());
    ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !scenes->SceneIsLoading(AssetUtility::GetScenePath(name)); }));
    player.RunFrame();
  }
  // A main camera at the origin looking at a box collider on layer 3, in the middle of the screen.
  void placeBoxInView() {
    auto* cameraObject = new Engine::GameObject("MainCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>();
    auto* box = new Engine::GameObject("Box");
    // Straight ahead of the camera, so a ray through the screen centre meets the box and one
    // through a corner passes it by.
    box->transform()->SetPosition({0, 0, 10});
    box->AddComponent<Engine::BoxCollider>();
    box->SetLayer(3);
    player.RunFrame();
  }
  // The single frame must run after arming: it is the one in which the press and release are read
  // and acted on.
  void tapAt(Engine::Vector2 at) {
    tap.at = at;
    tap.armed = true;
    player.RunFrame();
  }
  // Taken from the screen size when the fixture is constructed, ahead of the player, as members
  // are initialised in the order they are declared.
  const Engine::Vector2 centre{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};

  // Null when no scene of that name is loaded, which the unload tests rely on.
  Engine::Scene* scene(const std::string& name) { return Engine::SceneManager::GetSceneByName(name); }
  // The scene must be loaded. Null means that it has no root object named "root".
  Engine::GameObject* rootOf(const std::string& name) {
    for (Engine::GameObject* r : scene(name)->GetRootGameObjects())
      if (r->name() == "root") return r;
    return nullptr;
  }
  // Looks for the component rather than an object name and returns the first one; null means the
  // scene has no logic on a root object.
  SceneLogic* logicOf(const std::string& name) {
    for (Engine::GameObject* r : scene(name)->GetRootGameObjects())
      if (auto* logic = r->GetComponent<SceneLogic>()) return logic;
    return nullptr;
  }
  // Counts by object name, so a second logic object left behind by a load or restart would show up
  // as 2. The comparison adds 0 or 1 for each root.
  int countLogicObjects(const std::string& name) {
    int n = 0;
    for (Engine::GameObject* r : scene(name)->GetRootGameObjects()) n += r->name() == "[SceneLogic]";
    return n;
  }

  // Members are destroyed in reverse order, so the tap source and the temp folder go before the
  // player does.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  TestSupport::TempFolder temp;
  Tap tap;
  // This and lua point at components of the framework object built in SetUp; the fixture does not
  // delete them.
  Framework::SceneComponent* scenes = nullptr;
  LuaComponent* lua = nullptr;
};

TEST_F(SceneLogicTest, ALoadWithAScriptMakesOneLogicThatIsInitialisedThenEnteredWithTheUserData) {
  load("A", "scene.a", "hello");
  EXPECT_THAT(journal(), ElementsAre("a:init hello", "a:enter hello"));
  EXPECT_EQ(countLogicObjects("A"), 1);
  SceneLogic* logic = logicOf("A");
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic->SceneAssetName, AssetUtility::GetScenePath("A"));
  EXPECT_TRUE(logic->IsEnter);
  EXPECT_EQ(logic->SceneName(), "A");
  // The loaded scene does not become active by loading.
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Start");
  EXPECT_EQ(SceneExtension::ActiveScenePath, SceneExtension::kStartScenePath);
  EXPECT_THAT(scenes->GetLoadedSceneAssetNames(), ElementsAre(AssetUtility::GetScenePath("A")));
  // The counter is set by OnUpdate, so a frame is run to be sure it exists. The check is for at
  // least 1 because load() has already run frames.
  player.RunFrame();
  EXPECT_GE(logic->scriptEnv().Get<int>("updates"), 1);
}

TEST_F(SceneLogicTest, SwitchingTheActiveSceneTellsTheOldSceneFirstAndMovesTheRootObjects) {
  load("A", "scene.a", "x");
  load("B", "scene.b", "y");
  // Drops the init and enter lines of both loads, so that the next read shows the switch alone.
  journal();
  SceneExtension::SetActiveScene(scenes, "A");
  EXPECT_THAT(journal(), ElementsAre("a:active"));
  EXPECT_EQ(SceneExtension::ActiveScenePath, AssetUtility::GetScenePath("A"));
  SceneExtension::SetActiveScene(scenes, "B");
  EXPECT_THAT(journal(), ElementsAre("a:inactive", "b:active"));
  // The switch works on the root objects too: the one of the scene left behind is deactivated, the
  // one of the new scene activated.
  EXPECT_FALSE(rootOf("A")->activeSelf());
  EXPECT_TRUE(rootOf("B")->activeSelf());
  EXPECT_EQ(SceneExtension::ActiveScenePath, AssetUtility::GetScenePath("B"));
  EXPECT_TRUE(logicOf("B")->IsActive());
  EXPECT_FALSE(logicOf("A")->IsActive());
  // Asking again for the scene that is active tells it again.
  SceneExtension::SetActiveScene(scenes, "B");
  EXPECT_THAT(journal(), ElementsAre("b:inactive", "b:active"));
  // A name that belongs to no loaded scene calls back neither the scene asked for nor the active
  // one.
  SceneExtension::SetActiveScene(scenes, "Nowhere");
  EXPECT_TRUE(journal().empty());
}

TEST_F(SceneLogicTest, SafeUnloadQuitsTheLogicAndFallsBackToTheStartSceneOnlyForTheActiveScene) {
  load("A", "scene.a", "x");
  load("B", "scene.b", "y");
  SceneExtension::SetActiveScene(scenes, "B");
  journal();
  // A is loaded but not active, so it gets its quit with the user data while the active path stays
  // at B.
  SceneExtension::SafeUnloadScene(scenes, "A", scriptText("bye"));
  EXPECT_THAT(journal(), ElementsAre("a:quit bye"));
  EXPECT_EQ(SceneExtension::ActiveScenePath, AssetUtility::GetScenePath("B"));
  // The quit is in the journal before this frame runs; the scene itself is expected to be gone
  // only after it.
  player.RunFrame();
  EXPECT_EQ(scene("A"), nullptr);
  EXPECT_FALSE(scenes->SceneIsLoaded(AssetUtility::GetScenePath("A")));

  // B is the active scene, so the path returns to the start scene within the call, before the
  // frame that completes the unload.
  SceneExtension::SafeUnloadScene(scenes, "B", {});
  EXPECT_EQ(SceneExtension::ActiveScenePath, SceneExtension::kStartScenePath);
  player.RunFrame();
  EXPECT_EQ(scene("B"), nullptr);
  EXPECT_EQ(SceneExtension::ActiveScenePath, SceneExtension::kStartScenePath);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Start");
  EXPECT_TRUE(scenes->GetLoadedSceneAssetNames().empty());
}

TEST_F(SceneLogicTest, RestartQuitsTheOldScriptInitsTheNewAtOnceAndEntersItAfterATenthOfAGameSecond) {
  load("A", "scene.a", "x");
  journal();
  // Stopped before the restart, so that the wait for the enter begins while no game time passes.
  Engine::Time::SetTimeScale(0);
  SceneExtension::Restart(scenes, "A", Reflect::MakeRef<SceneLuaData>("scene.b", scriptText("again")).Get());
  // Restart hands the old script no user data, hence "nil"; the new text goes to the init and,
  // later, to the enter.
  EXPECT_THAT(journal(), ElementsAre("a:quit nil", "b:init again"));
  EXPECT_EQ(countLogicObjects("A"), 1);
  // Ten frames of 0.02 s make 0.2 s, twice the wait, so a delay that ignored the time scale would
  // show here.
  TestSupport::PlayerFrames::Run(player, 10);
  EXPECT_TRUE(journal().empty()) << "game time stands still";
  Engine::Time::SetTimeScale(1);
  TestSupport::PlayerFrames::Run(player, 3);
  EXPECT_TRUE(journal().empty()) << "60 ms";
  // Three frames gave 0.06 s; four more make 0.14 s, past the tenth of a second.
  TestSupport::PlayerFrames::Run(player, 4);
  EXPECT_THAT(journal(), ElementsAre("b:enter again"));
  EXPECT_TRUE(logicOf("A")->IsEnter);
  EXPECT_EQ(logicOf("A")->SceneAssetName, AssetUtility::GetScenePath("A"));
}

// The scene's own script asks, from its update, for its scene to go or its logic to restart.
TEST_F(SceneLogicTest, AScriptMayUnloadOrRestartItsOwnSceneFromItsUpdate) {
  // The action is the text of a Lua function that gets the script instance; the expected lines are
  // those of the two frames after it is set.
  struct Case {
    const char* action;
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{
           {"function(self) Game.Runtime.ClientApp.Scene:SafeUnloadScene(self.SceneName) end",
            {"self:quit nil", "self:went on"}},
           {"function(self) Game.Runtime.ClientApp.Scene:Restart(self.SceneName, Game.Runtime.SceneLuaData('scene.b', 'r')) end",
            {"self:quit nil", "b:init r", "self:went on"}}}) {
    SCOPED_TRACE(c.action);
    load("A", "scene.self", "x");
    journal();
    run(std::string("selfAction = ") + c.action);
    // Two frames are enough to reach the second update, the one that runs selfAction. They last
    // 0.04 s, so after a restart the new script has been initialised but not yet entered.
    TestSupport::PlayerFrames::Run(player, 2);
    EXPECT_EQ(journal(), c.expected);
    // Cleared before the next round, whose new instance counts its updates from the start again.
    run("selfAction = nil");
    // After a restart scene A is still there and has to go, as the next round loads it again;
    // after an unload it is already gone.
    if (scene("A") != nullptr) SceneExtension::SafeUnloadScene(scenes, "A", {});
    player.RunFrame();
    EXPECT_EQ(scene("A"), nullptr);
  }
}

TEST_F(SceneLogicTest, EnteringWithTheSameScriptKeepsTheClassObject) {
  load("A", "scene.a", "x");
  journal();
  SceneLogic* logic = logicOf("A");
  // OnEnter is called directly with the script already in use: no second init, just an enter with
  // the new data.
  logic->OnEnter(std::any(Reflect::MakeRef<SceneLuaData>("scene.a", scriptText("z"))));
  EXPECT_THAT(journal(), ElementsAre("a:enter z"));
  // Another script name replaces the class object: its init and enter both come within this call,
  // without the delay that Restart has.
  logic->OnEnter(std::any(Reflect::MakeRef<SceneLuaData>("scene.b", scriptText("w"))));
  EXPECT_THAT(journal(), ElementsAre("b:init w", "b:enter w"));
}

TEST_F(SceneLogicTest, APausedLogicGetsNoUpdatesAndNoTimersUntilItRecovers) {
  load("A", "scene.a", "x");
  journal();
  SceneLogic* logic = logicOf("A");
  int fired = 0;
  // The comma expression counts the firing and then returns true.
  logic->CreateTimer(20, 20, [&](int) { return ++fired, true; });
  TestSupport::PlayerFrames::Run(player, 3);
  const int before = fired;
  EXPECT_GT(before, 0);
  logic->Pause(true);
  EXPECT_TRUE(logic->IsPause());
  // Read after the pause took effect, so an equal value five frames later means no update got
  // through.
  const int updates = logic->scriptEnv().Get<int>("updates");
  TestSupport::PlayerFrames::Run(player, 5);
  EXPECT_EQ(logic->scriptEnv().Get<int>("updates"), updates);
  EXPECT_EQ(fired, before);
  logic->Pause(false);
  // Read once for both calls, which also shows that the five paused frames added no line between
  // them.
  EXPECT_THAT(journal(), ElementsAre("a:pause", "a:recover"));
  TestSupport::PlayerFrames::Run(player, 3);
  EXPECT_GT(fired, before);
}

TEST_F(SceneLogicTest, RayHitsReachTheScriptWhilePausedOnlyOnTheHitLayers) {
  load("A", "scene.a", "x");
  placeBoxInView();
  SceneLogic* logic = logicOf("A");
  logic->Pause(true);
  // Drops the lines of the load and the pause; the logic stays paused for all the cases below.
  journal();
  // HitLayer is a bit mask in which bit n stands for layer n. The box is on layer 3, so 1 << 3 = 8
  // lets it through, while 0 and 1 << 4 = 16 do not. The last case has the right mask but taps
  // near a corner, where the ray misses the box.
  struct Case {
    int hitLayer;
    Engine::Vector2 at;
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{{0, centre, {}},
                                         {1 << 3, centre, {"a:ray Box"}},
                                         {1 << 4, centre, {}},
                                         {1 << 3, {1, 1}, {}}}) {
    logic->HitLayer = c.hitLayer;
    tapAt(c.at);
    EXPECT_EQ(journal(), c.expected) << "layers " << c.hitLayer;
  }
}

TEST_F(SceneLogicTest, NoRayHitReachesTheScriptWhileThePointerIsOverTheUI) {
  load("A", "scene.a", "x");
  placeBoxInView();
  logicOf("A")->HitLayer = 1 << 3;
  journal();
  auto* cover = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  // Large enough to lie over the screen centre at ordinary screen sizes.
  cover->SetSize(10000, 10000);
  UIKit::GRoot::inst().AddChild(cover);
  TestSupport::LogCapture log;
  tapAt(centre);
  EXPECT_TRUE(journal().empty());
  // The logged text names the object the ray found. It shows that the ray was cast and met the
  // box, so the silence of the script is due to the UI and not to a miss.
  EXPECT_TRUE(log.Has(Engine::LogType::Log, "射线检测到的物体名称: Box")) << "the ray still hit: " << log.All();
  // An object that takes no touches does not count as UI under the pointer, so the same tap now
  // reaches the script.
  cover->SetTouchable(false);
  tapAt(centre);
  EXPECT_THAT(journal(), ElementsAre("a:ray Box"));
  // The UI root is reached through inst() and is not part of the fixture, so it is shut down here
  // to keep the cover out of later tests.
  UIKit::Stage::Shutdown();
}

TEST_F(SceneLogicTest, ALoadWithLoadCallbacksReportsProgressThenSuccessAndMakesNoLogic) {
  std::vector<std::string> calls;
  auto relay = Reflect::MakeRef<SceneLoadEvent>();
  // Comes back as the last argument of the callbacks, which cast it to std::string; another type
  // would make any_cast throw.
  relay->userData = std::string("mine");
  relay->Update = [&](const std::string& name, float progress, const std::any& ud) {
    // The stem turns the asset path into "A", and three characters of the printed float are kept:
    // 0.900000 becomes "0.9".
    calls.push_back("update " + fs::path(name).stem().string() + " " + std::to_string(progress).substr(0, 3) + " " +
                    std::any_cast<std::string>(ud));
  };
  relay->Success = [&](const std::string&, float duration, const std::any& ud) {
    calls.push_back("success " + std::any_cast<std::string>(ud));
    EXPECT_GE(duration, 0);
  };
  relay->Failure = [&](const std::string& name, const std::string& error, const std::any& ud) {
    calls.push_back("failure " + fs::path(name).stem().string() + " " + std::any_cast<std::string>(ud));
    EXPECT_FALSE(error.empty());
  };
  // Both loads share one relay, so their lines may mix; the checks below count and search instead
  // of comparing the whole list.
  scenes->LoadScene(AssetUtility::GetScenePath("A"), 0, std::any(relay));
  scenes->LoadScene(AssetUtility::GetScenePath("Missing"), 0, std::any(relay));
  EXPECT_TRUE(calls.empty()) << "nothing completes inside the call";
  ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return scenes->GetLoadingSceneAssetNames().empty(); }));
  player.RunFrame();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "success mine"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "failure Missing mine"), 1);
  EXPECT_EQ(calls.front(), "update A 0.0 mine");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "update A 0.9 mine"), calls.end());
  EXPECT_LT(std::find(calls.begin(), calls.end(), "update A 0.9 mine"), std::find(calls.begin(), calls.end(), "success mine"));
  // The user data is a relay and not script data, so no logic object is made.
  EXPECT_EQ(countLogicObjects("A"), 0);

  // A second load of a loaded scene fails in a later frame; the scene stays.
  calls.clear();
  scenes->LoadScene(AssetUtility::GetScenePath("A"), 0, std::any(relay));
  player.RunFrame();
  EXPECT_THAT(calls, ElementsAre("failure A mine"));
  EXPECT_TRUE(scenes->SceneIsLoaded(AssetUtility::GetScenePath("A")));
}

TEST_F(SceneLogicTest, FindNameAndFindTagWalkTheLogicsSceneInHierarchyOrder) {
  load("A", "scene.a", "x");
  SceneLogic* logic = logicOf("A");
  Engine::GameObject* root = rootOf("A");
  auto* hidden = new Engine::GameObject("Twin");
  hidden->transform()->SetParent(root->transform(), false);
  hidden->SetTag("Enemy");
  hidden->SetActive(false);
  auto* shown = new Engine::GameObject("Twin");
  // Start is still the active scene, as loading A did not change that, so the object is moved into
  // A for the search to find it.
  Engine::SceneManager::MoveGameObjectToScene(shown, scene("A"));
  shown->SetTag("Enemy");
  // The hidden twin wins although it is inactive: it sits under the first root, which is walked
  // before the root added later.
  EXPECT_EQ(logic->FindName("Twin"), hidden);
  EXPECT_EQ(logic->FindName("None"), nullptr);
  // The second argument says whether inactive objects are included.
  EXPECT_THAT(logic->FindTag("Enemy", true), ElementsAre(hidden, shown));
  EXPECT_THAT(logic->FindTag("Enemy", false), ElementsAre(shown));
}

}  // namespace
}  // namespace Game::Runtime
