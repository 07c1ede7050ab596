/*
 * Runs the start-up chain through its launch procedure and checks what that step creates, what it
 * waits for and how it reacts to trouble. A test builds a chain, runs frames or clicks buttons,
 * and then reads the current procedure, the loading screen and the recorded SDK calls. The
 * expected path is loading screen, SDK init, its answer, editor mode and then preload; on Android
 * a missing connection or an SDK error stops it at a message box. The platform and the SDK failure
 * code are static settings, so tests that switch to Android set LinuxPlayer again at the end.
 */
#include "game/launch/ProcedureLaunch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StartUpChain.h"
#include "framework/procedure/ProcedureComponent.h"
#include "uikit/GObject.h"
#include "reflect/Registry.h"
#include "engine/android/SdkActivity.h"
#include "engine/device/Application.h"
#include "framework/core/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityGroup.h"
#include "framework/sound/SoundComponent.h"
#include "framework/sound/SoundGroup.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIGroup.h"
#include "game/core/ClientApp.h"
#include "game/update/Lang.h"
#include "support/LogCapture.h"

namespace launch_test {

using Game::Runtime::Lang;
using TestSupport::LogCapture;
using TestSupport::StartUpChain;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr const char* kEditorMode = "Game.Runtime.ProcedureEditorMode";
constexpr const char* kPreLoad = "Game.Runtime.ProcedurePreLoad";

// An editor-mode content folder whose preload list names one script.
void writeContent(const StartUpChain& chain) {
  // Both files are needed for the chain to get through preload: the list names the script, and the
  // script must exist under that same path.
  chain.Content().Write("Assets/Game/BuildResources/prefilelist.bytes",
                        "Assets/Game/BuildResources/LuaScripts/main.lua.bytes\n");
  chain.Content().Write("Assets/Game/BuildResources/LuaScripts/main.lua.bytes", "print('main ran')\n");
}

// Keeps the calls that begin with Init, since rfind with position 0 can match only at the start.
// The tests here do not empty the recorded list, so they compare its size with one taken
// beforehand.
std::vector<std::string> sdkCalls() {
  std::vector<std::string> calls;
  for (const std::string& call : Engine::SdkActivity::calls())
    if (call.rfind("Init", 0) == 0) calls.push_back(call);
  return calls;
}

TEST(ProcedureLaunch, CreatesTheUiEntityAndSoundGroupsInTableOrderWithTheirSettings) {
  StartUpChain chain;
  writeContent(chain);
  chain.RunFrames(2);
  ASSERT_EQ(chain.Current(), "Game.Runtime.ProcedureLaunch");

  std::vector<std::pair<std::string, int>> ui;
  // Order is checked as well as depth, and the two differ: HeadBar, at -10000, comes between
  // WaitBox at 300 and Border at 400.
  for (Framework::UIGroup* g : Game::Runtime::ClientApp::UI()->GetAllUIGroups()) ui.emplace_back(g->Name(), g->Depth());
  EXPECT_THAT(ui, ElementsAreArray(std::vector<std::pair<std::string, int>>{
                      {"Package", -1}, {"Battle", 20}, {"UI", 50}, {"Main", 100}, {"Box", 200}, {"WaitBox", 300},
                      {"HeadBar", -10000}, {"Border", 400}, {"Broadcast", 500}, {"Tips", 550}, {"Guide", 580},
                      {"Cloud", 600}}));

  std::vector<std::pair<std::string, int>> entities;
  for (Framework::EntityGroup* g :
       Framework::GameEntry::GetComponent<Framework::EntityComponent>()->GetAllEntityGroups()) {
    // Only the capacity differs from group to group; the other three settings are the same for
    // each, so they are checked inside the loop and the name is added to point at the group that
    // fails.
    entities.emplace_back(g->Name(), g->InstanceCapacity());
    EXPECT_EQ(g->InstanceAutoReleaseInterval(), 60) << g->Name();
    EXPECT_EQ(g->InstanceExpireTime(), 60) << g->Name();
    EXPECT_EQ(g->InstancePriority(), 100) << g->Name();
  }
  EXPECT_THAT(entities, ElementsAreArray(std::vector<std::pair<std::string, int>>{
                            {"ShowActor2", 1}, {"ShowActor", 5}, {"Player", 3}, {"Camera", 3}, {"Monster", 20},
                            {"Equip", 1}, {"Effect", 50}, {"UIEffect", 50}, {"Pet", 30}, {"Friend", 18},
                            {"TDPet", 10}, {"TDMonster", 20}, {"Light", 1}, {"MainCamera", 1}, {"loadingModel", 1}}));

  auto* sounds = Framework::GameEntry::GetComponent<Framework::SoundComponent>();
  ASSERT_EQ(sounds->SoundGroupCount(), 1);
  Framework::SoundGroup* effects = sounds->GetSoundGroup("EffectMusic");
  // ASSERT leaves the test here on null, because the lines below use the pointer.
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(effects->AvoidBeingReplacedBySamePriority());
  EXPECT_FALSE(effects->Mute());
  EXPECT_FLOAT_EQ(effects->Volume(), 0.3f);
  EXPECT_EQ(effects->SoundAgentCount(), 20);
}

TEST(ProcedureLaunch, OffAndroidTheSdkAnswersOnTheNextFrameAndEditorModeShowsItsVersion) {
  // Set before the chain is built, so the launch procedure sees this platform from its first
  // frame.
  Engine::Application::SetPlatform("LinuxPlayer");
  StartUpChain chain;
  writeContent(chain);
  ASSERT_TRUE(chain.RunUntilIn("Game.Runtime.ProcedureLaunch"));
  // The cast is unchecked and holds only because the line above made sure that the launch
  // procedure is the current one.
  auto* launch = static_cast<Game::Runtime::ProcedureLaunch*>(
      Game::Runtime::ClientApp::Procedure()->CurrentProcedure());
  chain.RunFrames(1);  // the loading screen starts; the SDK init goes out
  ASSERT_TRUE(launch->IsUIOpen);
  EXPECT_FALSE(launch->IsInit);
  EXPECT_TRUE(chain.Element(StartUpChain::kWait)->visible()) << "waiting for the SDK";
  // Going one frame at a time separates sending the init from its answer: IsInit is still false
  // after the first frame and true after the second.
  chain.RunFrames(1);
  EXPECT_TRUE(launch->IsInit) << "answered on the next frame";
  EXPECT_FALSE(launch->sdkError);
  EXPECT_FALSE(chain.Element(StartUpChain::kWait)->visible());
  ASSERT_TRUE(chain.RunUntilIn(kEditorMode));
  // The label shows the three version numbers with a suffix, while ClientApp::Version holds just
  // the three, joined by underscores.
  EXPECT_EQ(chain.Text(StartUpChain::kVersion), "ver.1.0.3.8de72986");
  EXPECT_EQ(Game::Runtime::ClientApp::Version, "1_0_3");
  EXPECT_TRUE(chain.RunUntilIn(kPreLoad)) << "on its first update";
}

TEST(ProcedureLaunch, NothingStartsBeforeTheLoadingScreenExists) {
  Engine::Application::SetPlatform("Android");
  // Taken before the chain exists, so an init sent at any point of its start-up would change the
  // count.
  const std::size_t before = sdkCalls().size();
  StartUpChain chain(/*withNativeUI=*/false);
  writeContent(chain);
  // Eight frames are more than the runs with a loading screen need to get their SDK answer, so an
  // init that was merely late would show up too.
  chain.RunFrames(8);
  EXPECT_EQ(chain.Current(), "Game.Runtime.ProcedureLaunch");
  EXPECT_EQ(sdkCalls().size(), before) << "no SDK init without the loading screen";
  Engine::Application::SetPlatform("LinuxPlayer");
}

TEST(ProcedureLaunch, WithoutNetworkTheOkBoxRepeatsUntilThereIsAConnection) {
  Engine::Application::SetPlatform("Android");
  // Must come before the chain runs, or the launch procedure would find a connection and ask the
  // SDK at once.
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  const std::size_t before = sdkCalls().size();
  StartUpChain chain;
  writeContent(chain);
  chain.RunFrames(3);
  ASSERT_NE(chain.Loading(), nullptr);
  EXPECT_EQ(chain.Page("n10"), 1);
  EXPECT_EQ(chain.Text(StartUpChain::kBoxText), "No connection, please check your network!");
  // No frame runs between this click and the next check, so the connection is tested again, and
  // the box shown again, within the click itself.
  chain.Click(StartUpChain::kOk);
  EXPECT_EQ(chain.Page("n10"), 1) << "still no connection: the box again";
  chain.RunFrames(3);
  EXPECT_EQ(sdkCalls().size(), before) << "the SDK is not asked without a connection";
  EXPECT_EQ(chain.Current(), "Game.Runtime.ProcedureLaunch");

  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  chain.Click(StartUpChain::kOk);
  // Exactly one new init, sent during the click: the earlier clicks and frames without a
  // connection must not have left any behind.
  EXPECT_EQ(sdkCalls().size(), before + 1);
  EXPECT_NE(sdkCalls().back().find("Init 2 "), std::string::npos) << sdkCalls().back();
  EXPECT_TRUE(chain.RunUntilIn(kEditorMode));
  Engine::Application::SetPlatform("LinuxPlayer");
}

TEST(ProcedureLaunch, AnSdkErrorIsLoggedOnceAndYesStartsANewInit) {
  Engine::Application::SetPlatform("Android");
  // A nonzero code makes Init fail, and it goes on failing until the code is set back to 0.
  Engine::SdkActivity::SetFailure("Init", 3);
  // Made before the chain, so the checks below cover everything logged during start-up.
  LogCapture log;
  StartUpChain chain;
  writeContent(chain);
  chain.RunFrames(5);
  ASSERT_NE(chain.Loading(), nullptr);
  EXPECT_EQ(chain.Page("n10"), 1);
  EXPECT_EQ(chain.Text(StartUpChain::kBoxText), Lang::GetLang(1011));
  int errors = 0;
  // The comparison adds 0 or 1 per entry, so this counts the entries that hold the text, not how
  // often it occurs in them.
  for (const auto& [kind, text] : log.Entries()) errors += text.find("OrvoSDK 初始化异常!!") != std::string::npos;
  EXPECT_EQ(errors, 1) << log.All();
  EXPECT_FALSE(chain.Element(StartUpChain::kWait)->visible());
  // Entries of every kind are searched, so the key turning up in a plain message would fail the
  // test just as in an error.
  for (const auto& [kind, text] : log.Entries())
    EXPECT_EQ(text.find("Jf3$Nu8*Qb6=Hk1y"), std::string::npos) << "the app key is never logged: " << text;

  // The failure has to be cleared before the click, because Yes sends the new init straight away.
  Engine::SdkActivity::SetFailure("Init", 0);
  chain.Click(StartUpChain::kYes);
  EXPECT_TRUE(chain.Element(StartUpChain::kWait)->visible()) << "a new init waits again";
  EXPECT_TRUE(chain.RunUntilIn(kEditorMode));
  Engine::Application::SetPlatform("LinuxPlayer");
}

TEST(ProcedureLaunch, NoAfterAnSdkErrorQuits) {
  Engine::Application::SetPlatform("Android");
  Engine::SdkActivity::SetFailure("Init", 5);
  StartUpChain chain;
  writeContent(chain);
  chain.RunFrames(5);
  ASSERT_EQ(chain.Text(StartUpChain::kBoxText), Lang::GetLang(1011));
  chain.Click(StartUpChain::kNo);
  EXPECT_TRUE(Engine::Application::isQuitting());
  EXPECT_EQ(chain.Current(), "Game.Runtime.ProcedureLaunch");
  // Set back so that a later test in the same process does not start with a failing SDK.
  Engine::SdkActivity::SetFailure("Init", 0);
  Engine::Application::SetPlatform("LinuxPlayer");
}

TEST(ProcedureLaunch, UseNativeByProcedure) {
  StartUpChain chain;
  // One frame is enough here: the procedures only have to be registered, none has to be reached,
  // so no content is written.
  chain.RunFrames(1);
  const std::vector<std::pair<const char*, bool>> expected = {
      {"Game.Runtime.ProcedureLaunch", true},    {"Game.Runtime.ProcedureEditorMode", false},
      {"Game.Runtime.ProcedurePackageMode", false}, {"Game.Runtime.ProcedurePreLoad", true},
      {"Game.Runtime.ProcedureLua", true},       {"Game.Runtime.ProcedurePCLua", true},
      {"Game.Runtime.ProcedureTest", true}};
  // Goes from name to type info to the procedure instance, so a procedure that is missing from the
  // registry or was not added to the component fails under its own name. Only the editor and
  // package mode procedures are expected to answer false.
  for (const auto& [name, native] : expected) {
    const Reflect::TypeInfo* type = Reflect::Registry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    auto* procedure =
        static_cast<Game::Runtime::ProcedureBase*>(Game::Runtime::ClientApp::Procedure()->GetProcedure(*type));
    ASSERT_NE(procedure, nullptr) << name;
    EXPECT_EQ(procedure->UseNative(), native) << name;
  }
}

}  // namespace launch_test
