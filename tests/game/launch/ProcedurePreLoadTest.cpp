/*
 * Follows the preload step from its list file to the point where the Lua procedure takes over, and
 * checks the component and the list parser behind it. The first tests write a content folder, let
 * the chain run and look at where each kind of asset ended up, or at the question box shown when
 * something cannot be loaded. The component test then skips the list file, adds paths itself and
 * watches the progress events. The last test feeds text straight to the parser. Loading takes
 * frames, so results are awaited with a condition before they are checked.
 */
#include "game/launch/ProcedurePreLoad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StartUpChain.h"
#include "uikit/GObject.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "framework/event/EventComponent.h"
#include "framework/event/GameEventArgs.h"
#include "game/battle/BehaviorAsset.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/launch/PreLoadList.h"
#include "game/script/CryptUtility.h"
#include "game/script/PreLoadAllCompleteEventArgs.h"
#include "game/script/PreLoadCompleteEventArgs.h"
#include "game/script/PreLoadComponent.h"
#include "game/update/Lang.h"
#include "support/LogCapture.h"
#include "uikit/GProgressBar.h"

namespace preload_test {

namespace fs = std::filesystem;
using Game::Runtime::ClientApp;
using Game::Runtime::PreLoadComponent;
using TestSupport::LogCapture;
using TestSupport::StartUpChain;
using testing::ElementsAre;

// Ends with a slash, so file names are appended directly.
constexpr const char* kRoot = "Assets/Game/BuildResources/";
constexpr const char* kLua = "Game.Runtime.ProcedureLua";
constexpr const char* kPreLoad = "Game.Runtime.ProcedurePreLoad";

// Looked up on each call and not cached, since every test builds a chain of its own. The cast is
// unchecked and relies on the slot holding this component.
PreLoadComponent* preLoad() { return static_cast<PreLoadComponent*>(ClientApp::Component(ClientApp::Slot::PreLoad)); }

// Binary mode keeps zero bytes and line ends as they are. A file that cannot be opened gives an
// empty string, so a comparison with expected content still fails.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string bytesText(const Reflect::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ProcedurePreLoad, RoutesScriptsBehaviorsVideosAndShaderVariantsAndKeepsTheRest) {
  // The device is started before the chain and stopped after the inner block has ended, so the
  // chain and its assets are gone by then.
  Engine::GraphicsDevice::Start(64, 64);
  LogCapture log;
  {
    StartUpChain chain;
    const TestSupport::TempFolder& content = chain.Content();
    const std::string lua = std::string(kRoot) + "LuaScripts/";
    // CR/LF line ends, a line of a lone CR, an empty line, a path listed twice.
    content.Write(std::string(kRoot) + "prefilelist.bytes",
                  lua + "main.lua.bytes\r\n" + lua + "tagged.lua.bytes\r\n\r\n\n" + kRoot +
                      "behavior/patrol.asset\n" + kRoot + "Videos/op.mp4.bytes\r\n" + kRoot +
                      "Shaders/warm.shadervariants\n" + kRoot + "Entity/Launch.prefab\n" + lua + "main.lua.bytes");
    // The main script needs the other one: it can store "with 42" only if the tagged script was
    // already decrypted and could be found by require.
    content.Write(lua + "main.lua.bytes", "require('tagged')\nmain_ran = 'with ' .. tagged_value\n");
    const Reflect::Bytes tagged = Game::Runtime::CryptUtility::EncryptLuaScripts(
        Reflect::Bytes{'t', 'a', 'g', 'g', 'e', 'd', '_', 'v', 'a', 'l', 'u', 'e', '=', '4', '2'});
    content.Write(lua + "tagged.lua.bytes", bytesText(tagged));
    content.Write(std::string(kRoot) + "behavior/patrol.asset",
                  readFile(std::string(GAME_SOURCE_DIR) + "/samples/demo/behavior/patrol.asset"));
    // The length is 1 + 5 + 1 = 7 and has to be given, because the text starts with a zero byte.
    content.Write(std::string(kRoot) + "Videos/op.mp4.bytes", std::string("\0video\xff", 7));
    content.Write(std::string(kRoot) + "Shaders/warm.shadervariants",
                  R"({"shaders": [{"shader": "Unlit/Color", "variants": [[]]}]})");
    content.Write(std::string(kRoot) + "Entity/Launch.prefab", R"({"name": "Launch"})");

    ASSERT_TRUE(chain.RunUntilIn(kLua)) << log.All();
    EXPECT_EQ(StartUpChain::ScriptGlobal("main_ran"), "with 42") << "the tagged script was decrypted";
    EXPECT_EQ(chain.Text(StartUpChain::kProgressTitle), "Preloaded");
    auto* bar = static_cast<UIKit::GProgressBar*>(chain.Element("n10.n9"));
    // Value and maximum are both 1, so the bar is full at the end and does not show the asset
    // count.
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(bar->max(), 1);

    PreLoadComponent* component = preLoad();
    // The list holds seven paths: two scripts, a behavior, a video, a shader collection, a prefab
    // and the main script again, which leaves six to load.
    EXPECT_EQ(component->MaxLoadProgressCount, 6) << "empty lines skipped, the repeated path loaded once";
    EXPECT_EQ(component->LoadProgressCount, 6);
    EXPECT_EQ(component->State, 0);
    EXPECT_EQ(component->GetAsset(lua + "main.lua.bytes"), nullptr) << "scripts are released once stored";
    EXPECT_EQ(component->GetAsset(std::string(kRoot) + "Videos/op.mp4.bytes"), nullptr);
    // The stored copy drops the .bytes ending, so op.mp4.bytes is found as op.mp4, with its bytes
    // unchanged.
    EXPECT_EQ(readFile(Game::Runtime::AssetUtility::GetDeVideoPath("op.mp4")), std::string("\0video\xff", 7));
    // dynamic_cast gives null both for a missing asset and for one of another type, so this one
    // check covers the two.
    auto* kept = dynamic_cast<Engine::ObjectTemplate*>(component->GetAsset(std::string(kRoot) + "Entity/Launch.prefab"));
    EXPECT_NE(kept, nullptr) << "an asset outside the routed folders stays available";
    auto* variants =
        dynamic_cast<Engine::ShaderVariantCollection*>(component->GetAsset(std::string(kRoot) + "Shaders/warm.shadervariants"));
    ASSERT_NE(variants, nullptr);
    EXPECT_TRUE(variants->isWarmedUp());
    auto* behaviors = static_cast<Game::Runtime::BehaviorAsset*>(ClientApp::Component(ClientApp::Slot::BehaviorAsset));
    // Behaviors are keyed by the full asset path, not by the file name.
    EXPECT_EQ(behaviors->BehaviorDic.count(std::string(kRoot) + "behavior/patrol.asset"), 1u);
    EXPECT_NE(component->GetAsset(std::string(kRoot) + "behavior/patrol.asset"), nullptr) << "behavior assets stay";
  }
  Engine::GraphicsDevice::Stop();
}

TEST(ProcedurePreLoad, AnAssetThatKeepsFailingIsRetriedThenAskedAboutAndLoadsOnYes) {
  LogCapture log;
  StartUpChain chain;
  // Named in the list but not written yet, so its load fails while the script beside it succeeds.
  const std::string missing = std::string(kRoot) + "Entity/Late.prefab";
  chain.Content().Write(std::string(kRoot) + "prefilelist.bytes",
                        std::string(kRoot) + "LuaScripts/main.lua.bytes\n" + missing + "\n");
  chain.Content().Write(std::string(kRoot) + "LuaScripts/main.lua.bytes", "main_ran = 'yes'\n");
  ASSERT_TRUE(chain.RunUntilIn(kPreLoad));
  ASSERT_TRUE(chain.RunUntil([] { return !preLoad()->FailedAssets().empty(); })) << log.All();
  // A few more frames show that the procedure really stays where it is and does not move on after
  // giving up on the asset.
  chain.RunFrames(3);
  EXPECT_EQ(chain.Current(), kPreLoad) << "the list is not complete";
  EXPECT_THAT(preLoad()->FailedAssets(), ElementsAre(missing));
  EXPECT_EQ(chain.Page("n10"), 1);
  EXPECT_EQ(chain.Text(StartUpChain::kBoxText), Game::Runtime::Lang::GetLang(1011));
  // Counts only errors that name the asset and the three attempts, so messages about single tries
  // do not matter; the final report must come once.
  int reports = 0;
  for (const auto& [kind, text] : log.Entries())
    reports += kind == LogCapture::Kind::Error && text.find("Late.prefab") != std::string::npos &&
               text.find("after 3 attempts") != std::string::npos;
  EXPECT_EQ(reports, 1) << log.All();

  // The file has to exist before Yes is clicked, since the click starts the new attempt.
  chain.Content().Write(missing, R"({"name": "Late"})");
  chain.Click(StartUpChain::kYes);
  ASSERT_TRUE(chain.RunUntilIn(kLua)) << log.All();
  EXPECT_NE(preLoad()->GetAsset(missing), nullptr);
  // The script was loaded in the first round, so this also shows that a retry keeps what had
  // already succeeded.
  EXPECT_EQ(StartUpChain::ScriptGlobal("main_ran"), "yes");
}

TEST(ProcedurePreLoad, AMissingListIsRetriedThenAskedAbout) {
  LogCapture log;
  StartUpChain chain;
  chain.Content().Write(std::string(kRoot) + "LuaScripts/main.lua.bytes", "main_ran = 'yes'\n");
  ASSERT_TRUE(chain.RunUntilIn(kPreLoad));
  // Without a list there are no assets that could fail, so the wait watches for the box itself.
  ASSERT_TRUE(chain.RunUntil([] { return StartUpChain::Page("n10") == 1; })) << log.All();
  EXPECT_EQ(chain.Current(), kPreLoad);
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "prefilelist.bytes")) << log.All();
  // The single line has no line end, and it must still count as a path.
  chain.Content().Write(std::string(kRoot) + "prefilelist.bytes", std::string(kRoot) + "LuaScripts/main.lua.bytes");
  chain.Click(StartUpChain::kYes);
  ASSERT_TRUE(chain.RunUntilIn(kLua)) << log.All();
}

// Collects events as text in the order they arrive, such as "1/120" for one asset and "all" for
// the end. The list is static and shared by both handlers, so it must be cleared before each run
// that is to be checked.
struct Progress {
  static inline std::vector<std::string> seen;
  static void OnOne(Reflect::Object*, Framework::GameEventArgs& e) {
    // The cast is valid only while this handler is subscribed to the per-asset event and to no
    // other.
    auto& one = static_cast<Game::Runtime::PreLoadCompleteEventArgs&>(e);
    seen.push_back(std::to_string(one.Progress) + "/" + std::to_string(one.MaxProgress));
  }
  static void OnAll(Reflect::Object*, Framework::GameEventArgs&) { seen.push_back("all"); }
};

TEST(PreLoadComponent, CountsEveryAssetThenTheEndIgnoresAddsWhileLoadingAndCompletesAnEmptyList) {
  StartUpChain chain(true, "Game.Runtime.ProcedureTest");
  chain.RunFrames(1);
  Progress::seen.clear();
  Framework::EventComponent* events = ClientApp::Event();
  // The handlers are kept in variables so that the same ones can be handed to Unsubscribe at the
  // end.
  const auto one = Framework::EventHandler::Of(&Progress::OnOne);
  const auto all = Framework::EventHandler::Of(&Progress::OnAll);
  events->Subscribe(Game::Runtime::PreLoadCompleteEventArgs::EventId(), one);
  events->Subscribe(Game::Runtime::PreLoadAllCompleteEventArgs::EventId(), all);
  PreLoadComponent* component = preLoad();
  for (int i = 0; i < 120; ++i) {
    const std::string path = std::string(kRoot) + "Data/d" + std::to_string(i) + ".bytes";
    chain.Content().Write(path, std::to_string(i));
    // The CR on either side must be stripped when the path is added; the lookup of d7 below uses
    // the path without them.
    component->AddPreLoad("\r" + path + "\r");
  }
  component->StartPreLoad();
  // This path has no file, so if it were accepted it would also disturb the event count below.
  component->AddPreLoad(std::string(kRoot) + "Data/late.bytes");
  EXPECT_EQ(component->loadFileList.size(), 120u) << "nothing is added while loading";
  // 120 events for the assets and one for the end make 121.
  ASSERT_TRUE(chain.RunUntil([] { return Progress::seen.size() >= 121; }));
  // The wait stops at the 121st event, so two further frames give a surplus one the chance to
  // appear before the exact count is checked.
  chain.RunFrames(2);
  ASSERT_EQ(Progress::seen.size(), 121u);
  EXPECT_EQ(Progress::seen.front(), "1/120");
  // Index 119 is the 120th event, the last for a single asset; "all" follows it at index 120.
  EXPECT_EQ(Progress::seen[119], "120/120");
  EXPECT_EQ(Progress::seen.back(), "all");
  auto* text = dynamic_cast<Engine::TextAsset*>(component->GetAsset(std::string(kRoot) + "Data/d7.bytes"));
  ASSERT_NE(text, nullptr) << "paths are kept without their CRs";
  EXPECT_EQ(text->text(), "7");
  component->UnLoadAsset(std::string(kRoot) + "Data/d7.bytes");
  // Unloading a path that was never loaded must do nothing.
  component->UnLoadAsset("never loaded");
  EXPECT_EQ(component->GetAsset(std::string(kRoot) + "Data/d7.bytes"), nullptr);

  Progress::seen.clear();
  // Nothing was added since the last run, and the finished run left no paths behind, so only the
  // closing event may come.
  component->StartPreLoad();
  ASSERT_TRUE(chain.RunUntil([] { return !Progress::seen.empty(); }));
  chain.RunFrames(2);
  EXPECT_THAT(Progress::seen, ElementsAre("all")) << "an empty list completes";
  EXPECT_EQ(component->State, 0);
  events->Unsubscribe(Game::Runtime::PreLoadCompleteEventArgs::EventId(), one);
  events->Unsubscribe(Game::Runtime::PreLoadAllCompleteEventArgs::EventId(), all);
}

}  // namespace preload_test

namespace preload_test {

// CRs are stripped from both ends of a line, so "\ra\r\r" gives "a", but a CR inside a line and
// spaces anywhere stay, as in " a\rb ". A repeated path is returned twice, so leaving out
// duplicates is up to the caller.
TEST(PreLoadList, LinesWithoutTheirEndCrsAndWithoutEmptyLines) {
  using Game::Runtime::PreLoadList;
  struct Case {
    std::string text;
    std::vector<std::string> paths;
  };
  for (const Case& c : {Case{"", {}}, Case{"\n\r\n\r", {}}, Case{"a\r\nb", {"a", "b"}}, Case{"\ra\r\r\n", {"a"}},
                        Case{"a b\n a\rb \n", {"a b", " a\rb "}}, Case{"a\na\n", {"a", "a"}}}) {
    // PrintToString shows line ends as escapes, so a failing case can be told from the others.
    EXPECT_EQ(PreLoadList::Parse(c.text), c.paths) << testing::PrintToString(c.text);
  }
}

}  // namespace preload_test
