/*
 * Runs the loading screen from its real built-in resources, through its labels, its progress bar,
 * its question boxes and its closing. The base fixture builds the framework object, opens the form
 * and runs one frame to start it; the tests then call the logic and read the elements by path. A
 * derived fixture adds a graphics device around the same steps and checks drawn pixels. The last
 * test stands alone, with a form that lacks the elements the logic looks for. UI stage, resources
 * and screen are global state, which is why teardown follows a fixed order.
 */
#include "game/update/LoadingUILogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIComponent.h"
#include "framework/webrequest/DownloadComponent.h"
#include "game/GameTypes.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/core/MathUtillty.h"
#include "game/ui/UINativeComponent.h"
#include "game/ui/UIPackageManager.h"
#include "game/update/Lang.h"
#include "lua/LuaEnv.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"
#include "uikit/Controller.h"
#include "uikit/EventContext.h"
#include "uikit/GComponent.h"
#include "uikit/GLoader.h"
#include "uikit/GProgressBar.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"

namespace {

using Game::Runtime::ClientApp;
using Game::Runtime::LoadingUILogic;
using testing::AnyOf;
using testing::ElementsAre;

const std::string kFormPath = "Assets/Game/BuildResources/UI/Prefabs/";

// The start-up set-up: the framework's components, the native UI component and
// the loading screen opened from the built-in resources and started.
class LoadingUILogicTest : public testing::Test {
 protected:
  // The order matters. Types are registered before prefabs name them, the components and both
  // groups exist before InitGameComponents() is called, and Instance() is read after the form is
  // opened, since opening creates the logic. The closing frame lets the logic start before a test
  // looks at it.
  void SetUp() override {
    Game::Runtime::RegisterTypes();
    Engine::Screen::SetSize(1280, 720);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    // A bare form without a package is enough here, because it is opened just to raise the success
    // event.
    temp.Write(kFormPath + "Login.prefab", R"({"name": "Login"})");
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    // The framework loads its forms from the temporary folder, while the loading screen comes from
    // the built-in resources root.
    framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
    events = framework->AddComponent<Framework::EventComponent>();
    download = framework->AddComponent<Framework::DownloadComponent>();
    ui = framework->AddComponent<Framework::UIComponent>();
    ui->AddUIGroup("Main", 50);
    ui->AddUIGroup("UI", 100);
    framework->AddComponent<Game::Runtime::UIPackageManager>();
    native = framework->AddComponent<Game::Runtime::UINativeComponent>();
    ClientApp::InitGameComponents();
    id = native->OpenUIForm(Game::Runtime::AssetUtility::GetNativeUIPath("loading_1000"));
    loading = LoadingUILogic::Instance();
    player.RunFrame();
  }
  void TearDown() override {
    // All framework components sit on one game object, so destroying it removes them together,
    // before the resources and the stage they use are shut down.
    Engine::Object::DestroyImmediate(native->gameObject());
    Engine::Resources::UnloadAll();
    UIKit::Stage::Shutdown();
  }

  // The path starts below the main window. The window must exist and be a component, as the cast
  // is unchecked.
  UIKit::GObject* Element(const std::string& path) const {
    return static_cast<UIKit::GComponent*>(loading->MainWin.Get())->GetChildByPath(path);
  }
  // Reads the page of controller "c1". On "n10", page 0 is the plain screen and page 1 shows the
  // box; on "n10.n10", page 0 has Yes and No, and page 1 has OK alone.
  int Page(const std::string& component) const {
    return static_cast<UIKit::GComponent*>(Element(component))->GetController("c1")->selectedIndex();
  }
  std::string Text(const std::string& path) const { return Element(path)->text(); }
  // Calls the click listeners directly, without a touch or a hit test. A button on a hidden page
  // can therefore be clicked too, which the test of the replaced handlers relies on.
  void Click(const std::string& path) const {
    UIKit::EventContext context;
    context.sender = context.initiator = Element(path);
    Element(path)->onClick().Call(context);
  }
  // Waits for the load to finish, then runs one more frame to give listeners of the success event
  // time to act.
  void OpenForm(const std::string& group) {
    const int serialId = ui->OpenUIForm(kFormPath + "Login.prefab", group, 0, false, {});
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !ui->IsLoadingUIForm(serialId); }));
    player.RunFrame();
  }

  TestSupport::TempFolder temp;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::EventComponent* events = nullptr;
  Framework::DownloadComponent* download = nullptr;
  Framework::UIComponent* ui = nullptr;
  Game::Runtime::UINativeComponent* native = nullptr;
  LoadingUILogic* loading = nullptr;
  int id = 0;
};

TEST_F(LoadingUILogicTest, StartsEmptyFullScreenOnOneOfTheTwoBackgrounds) {
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->Id, id);
  ASSERT_TRUE(loading->MainWin);
  EXPECT_TRUE(loading->MainWin->visible());
  EXPECT_EQ(loading->MainWin->size(), UIKit::GRoot::inst().size());
  EXPECT_EQ(Page("n10"), 0);
  for (const char* label : {"n10.n32_Ver", "n10.n33_Download", "n10.n6"}) EXPECT_EQ(Text(label), "") << label;
  EXPECT_FALSE(Element("n10.n17")->visible());
  // Either background may have been picked, so both addresses pass. The texture check after it
  // then covers the picked one.
  EXPECT_THAT(static_cast<UIKit::GLoader*>(Element("n10.n5"))->url(),
              AnyOf("ui://loading_1000/loading_image_01", "ui://loading_1000/loading_image_02"));
  EXPECT_NE(static_cast<UIKit::GLoader*>(Element("n10.n5"))->texture(), nullptr) << "the package has both pictures";
  EXPECT_EQ(static_cast<UIKit::GProgressBar*>(Element("n10.n9"))->value(), 0);
  EXPECT_FALSE(loading->IsShowSpeed);
}

TEST_F(LoadingUILogicTest, ProgressTitleCountsKilobytesOrMegabytesAboveOneKilobyte) {
  // The limit is on max: 1024 shows the title alone, 1025 adds the sizes. The unit also follows
  // max for both numbers, so 512000 of 2048000 reads 0.49 MB of 1.95 MB. Megabytes begin at
  // exactly 1048576; one byte less still counts in kilobytes and rounds up to 1024 KB. Two
  // decimals are kept at most, without trailing zeros, and a half rounds up: 128 / 1024 = 0.125
  // gives 0.13.
  struct Case {
    const char* title;
    std::int64_t value, max;
    const char* shown;
  };
  for (const Case& c : {Case{"Updating", 0, 1024, "Updating"}, Case{"Updating", 0, 1025, "Updating(0 KB/1 KB)"},
                        Case{"Preloading", 1, 1, "Preloading"}, Case{"Updating", 0, 0, "Updating"},
                        Case{"Updating", 512000, 2048000, "Updating(0.49 MB/1.95 MB)"},
                        Case{"Updating", 100, 4096, "Updating(0.1 KB/4 KB)"},
                        Case{"Updating", 128, 2048, "Updating(0.13 KB/2 KB)"},
                        Case{"Updating", 1048575, 1048575, "Updating(1024 KB/1024 KB)"},
                        Case{"Updating", 1048576, 1048576, "Updating(1 MB/1 MB)"},
                        Case{"Updating", 3407872, 3407872, "Updating(3.25 MB/3.25 MB)"}}) {
    loading->SetProgress(c.title, c.value, c.max);
    EXPECT_EQ(Text("n10.n6"), c.shown) << c.value << "/" << c.max;
    auto* bar = static_cast<UIKit::GProgressBar*>(Element("n10.n9"));
    // The bar takes the raw byte counts, not the rounded numbers of the title.
    EXPECT_EQ(bar->value(), static_cast<double>(c.value));
    EXPECT_EQ(bar->max(), static_cast<double>(c.max));
  }
}

TEST_F(LoadingUILogicTest, VersionWaitAndSpeedLabels) {
  loading->SetVer("1.0.3");
  loading->ShowWait(true);
  EXPECT_EQ(Text("n10.n32_Ver"), "1.0.3");
  EXPECT_TRUE(Element("n10.n17")->visible());
  loading->ShowWait(false);
  EXPECT_FALSE(Element("n10.n17")->visible());
  // The speed label is refreshed while a frame runs, so a change of the flag needs a frame to
  // show. The version and the wait sign above change at once.
  loading->IsShowSpeed = true;
  player.RunFrame();
  EXPECT_EQ(Text("n10.n33_Download"), Game::Runtime::MathUtillty::GetSizeString(0)) << "nothing downloads";
  loading->IsShowSpeed = false;
  player.RunFrame();
  EXPECT_EQ(Text("n10.n33_Download"), "");
}

TEST_F(LoadingUILogicTest, ASecondYesNoBoxReplacesTheHandlersOfTheFirst) {
  std::vector<std::string> answers;
  // Each handler records its own name, so a handler left over from the first box would add a
  // "first" entry to the answers.
  loading->YesNOBox("first", [&](bool yes) { answers.push_back(yes ? "first yes" : "first no"); });
  loading->YesNOBox(Game::Runtime::Lang::GetLang(1009, {"3.250MB"}),
                    [&](bool yes) { answers.push_back(yes ? "second yes" : "second no"); });
  EXPECT_EQ(Page("n10"), 1);
  EXPECT_EQ(Page("n10.n10"), 0);
  EXPECT_EQ(Text("n10.n10.n17"), Game::Runtime::Lang::GetLang(1009, {"3.250MB"}));
  Click("n10.n10.n15");
  EXPECT_EQ(Page("n10"), 0) << "an answer hides the box";
  // The box is already hidden, but the direct click still reaches the No button. This proves that
  // its handler was replaced as well, not just that of Yes.
  Click("n10.n10.n16");
  EXPECT_THAT(answers, ElementsAre("second yes", "second no"));
}

TEST_F(LoadingUILogicTest, AnOkBoxShowsOnlyOkAndAnswersOnce) {
  int oks = 0, firstOks = 0;
  loading->OKBox("first", [&] { ++firstOks; });
  // The second box takes over before the first is answered, and the handler of the first must then
  // never run.
  loading->OKBox(Game::Runtime::Lang::GetLang(1005), [&] { ++oks; });
  EXPECT_EQ(Page("n10"), 1);
  EXPECT_EQ(Page("n10.n10"), 1);
  EXPECT_TRUE(Element("n10.n10.n18")->shown());
  EXPECT_FALSE(Element("n10.n10.n15")->shown());
  EXPECT_EQ(Text("n10.n10.n17"), "Failed to update, please check your network and tap OK to try again!");
  Click("n10.n10.n18");
  EXPECT_EQ(Page("n10"), 0);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(firstOks, 0);
}

TEST_F(LoadingUILogicTest, ClosesWhenTheFirstFormOfGroupUIOpensOnly) {
  // The handle tells later whether the game object was destroyed, when the pointer to the logic is
  // no longer usable.
  Reflect::Handle<Engine::GameObject> form(loading->gameObject());
  // The count includes the loading screen's own listener, and it has to be one lower after
  // closing.
  const std::size_t openListeners = events->Count(Framework::OpenUIFormSuccessEventArgs::EventId());
  // A form in another group must leave the loading screen open and registered.
  OpenForm("Main");
  EXPECT_EQ(LoadingUILogic::Instance(), loading);
  EXPECT_EQ(native->UIGroup().count(id), 1u);
  OpenForm("UI");
  EXPECT_EQ(LoadingUILogic::Instance(), nullptr);
  EXPECT_TRUE(native->UIGroup().empty());
  // The instance is cleared first; the game object is checked after a further frame.
  player.RunFrame();
  EXPECT_TRUE(form.IsNull());
  EXPECT_EQ(UIKit::GRoot::inst().numChildren(), 0) << "its window went with it";
  EXPECT_EQ(events->Count(Framework::OpenUIFormSuccessEventArgs::EventId()), openListeners - 1);
  OpenForm("UI");  // nobody listens any more
  // Opening the screen again gives a new id instead of the one that was closed.
  EXPECT_EQ(native->OpenUIForm(Game::Runtime::AssetUtility::GetNativeUIPath("loading_1000")), 2);
}

TEST_F(LoadingUILogicTest, ScriptsReachTheLiveLoadingScreen) {
  Lua::LuaEnv lua;
  // Instance is read like a field, and the methods are called on it with a colon. The answer goes
  // to a global for the chunks below to read.
  lua.DoString(R"(
    local loading = Game.Runtime.LoadingUILogic.Instance
    loading:SetProgress("Updating", 100, 4096)
    loading:SetVer("9.9.9")
    loading.IsShowSpeed = true
    loading:YesNOBox("ok?", function(yes) answer = yes end))");
  // This is the No button, so the Lua handler receives false.
  Click("n10.n10.n16");
  EXPECT_EQ(Text("n10.n6"), "Updating(0.1 KB/4 KB)");
  EXPECT_EQ(Text("n10.n32_Ver"), "9.9.9");
  EXPECT_TRUE(loading->IsShowSpeed);
  EXPECT_FALSE(lua.DoString("return answer")[0].AsBool());
  // Tells an answer of false apart from a handler that was never called.
  EXPECT_TRUE(lua.DoString("return answer ~= nil")[0].AsBool());
}

}  // namespace

// The loading screen drawn headless at 40 % of an update over a mobile network: the bar, its title,
// the version, the speed of a real download and the Yes/No box; written to pictures/loading-screen.png
// beside the executables.
class LoadingScreenPicture : public LoadingUILogicTest {
 protected:
  // The device has to run before the base set-up loads any textures, and it stops after the base
  // teardown has released them.
  void SetUp() override {
    Engine::GraphicsDevice::Start(1280, 720);
    LoadingUILogicTest::SetUp();
  }
  void TearDown() override {
    LoadingUILogicTest::TearDown();
    Engine::GraphicsDevice::Stop();
  }

  // A texel of the screen, x from the left and y from the top.
  const std::uint8_t* At(int x, int y) const { return &rgba_[(static_cast<std::size_t>(719 - y) * 1280 + x) * 4]; }
  // Runs a full frame first, then selects target 0 before reading, in case the frame left another
  // target selected.
  void Draw() {
    player.RunFrame();
    Engine::Render::RenderDevice::SetTarget(0);
    rgba_ = Engine::Render::RenderDevice::ReadPixels(0, 0, 1280, 720);
  }

  // Four bytes for each texel in the order red, green, blue, alpha, 1280 * 720 * 4 = 3686400 in
  // all. The bottom row comes first, which is why At() flips y. Pointers from At() lead into this
  // buffer and are valid until the next Draw().
  std::vector<std::uint8_t> rgba_;
};

TEST_F(LoadingScreenPicture, FortyPercentWithTheSpeedAndABox) {
  // Any request gets the same 12800 bytes, so the path in the address does not matter.
  TestSupport::LocalHttpServer server{[](const TestSupport::HttpRequest&) -> TestSupport::HttpReply {
    return {.body = std::string(12800, 'x')};
  }};
  bool done = false;
  download->AddDownload((temp.Path() / "patch.bin").string(), server.Url("/patch.bin"),
                        {.success = [&](int, std::int64_t) { done = true; }});
  loading->IsShowSpeed = true;
  loading->SetVer("Version 1.0.3");
  // 1363149 of 3407872 bytes is 40 %, and 1363149 / 1048576 rounds to the 1.3 MB expected in the
  // title.
  loading->SetProgress(Game::Runtime::Lang::GetLang(1007), 1363149, 3407872);
  ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return done; }));
  loading->YesNOBox(Game::Runtime::Lang::GetLang(1009, {"3.250MB"}), [](bool) {});
  Draw();
  EXPECT_EQ(Text("n10.n6"), "Updating(1.3 MB/3.25 MB)");
  // The speed depends on how fast the download really ran, so just the end of its unit is checked.
  EXPECT_THAT(Text("n10.n33_Download"), testing::EndsWith("B"));

  // The bar (x 120..1160 at y 646..672) is filled up to 40 %: green before, its dark ground after.
  const std::uint8_t* filled = At(120 + 1040 * 30 / 100, 659);
  // At 40 % the fill ends at x 120 + 416 = 536. The samples at 30 % (x 432) and 60 % (x 744) keep
  // well away from that edge.
  const std::uint8_t* empty = At(120 + 1040 * 60 / 100, 665);
  EXPECT_GT(filled[1], filled[0] + 20) << "green";
  EXPECT_GT(filled[1], empty[1] + 30);
  // The box lies above the dimmed screen: a blue-grey panel and a golden Yes button.
  const std::uint8_t* panel = At(445, 300);
  // Channels are compared with each other or with a loose bound rather than with exact colours,
  // which leaves room for small differences in drawing.
  EXPECT_GT(panel[2], panel[0]);
  EXPECT_GT(panel[2], 30);
  const std::uint8_t* yes = At(500, 412);
  EXPECT_GT(yes[0], 180);
  EXPECT_GT(yes[0], yes[2] + 60);

  const std::filesystem::path picture = std::filesystem::path(GAME_RUNTIME_DIR) / "pictures" / "loading-screen.png";
  // A file stream creates no folders, so the folder must exist before the picture is written.
  std::filesystem::create_directories(picture.parent_path());
  // The screen keeps the alpha its translucent layers left; a picture of it is opaque.
  for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
  // Built after the colour checks, from the same buffer and with its rows in the order they were
  // read.
  Engine::Texture2D screen(1280, 720);
  screen.LoadRawTextureData(rgba_.data(), rgba_.size());
  const Reflect::Bytes png = screen.EncodeToPNG();
  std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
}

// A loading form whose layout lacks the named elements: the error names what is looked for, and
// the operations of the start-up procedures do nothing instead of failing.
TEST(LoadingUILogicLayout, AFormWithoutTheElementsIsReportedAndLeftAlone) {
  Game::Runtime::RegisterTypes();
  TestSupport::TempFolder resources;
  // The package has a "Main" of the right name but without children, so the window can be created
  // while the element lookups fail.
  resources.Write("UI/bare_fui.bytes",
                  R"({"package": "bare", "id": "bare", "items": [{"id": "m", "name": "Main", "type": "component",
                      "size": [100, 100]}]})");
  // The component's dependency and the form below are both named without a file extension.
  resources.Write("UI/Prefabs/bare.prefab", R"({"name": "bare", "components": [
    {"type": "Game.Runtime.UIAssets", "fields": {"PackageName": "bare", "Depends": ["UI/bare_fui"]}},
    {"type": "Game.Runtime.LoadingUILogic"}]})");
  Engine::Resources::SetRoot(resources.Path().string());
  auto* framework = new Engine::GameObject("GameFramework");
  framework->AddComponent<Game::Runtime::UIPackageManager>();
  auto* native = framework->AddComponent<Game::Runtime::UINativeComponent>();
  ClientApp::InitGameComponents();
  // Started before the form is opened, to catch errors from opening as well as from the first
  // frame.
  TestSupport::LogCapture log;
  native->OpenUIForm("UI/Prefabs/bare");
  LoadingUILogic* loading = LoadingUILogic::Instance();
  ASSERT_NE(loading, nullptr);
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  player.RunFrame();
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "the loading form lacks an element (n10 with controller c1"));
  // Neither box may call its handler by itself. An answer made up here would look like a choice of
  // the player.
  int answers = 0;
  loading->SetProgress("Updating", 1, 2048);
  loading->SetVer("1.0");
  loading->ShowWait(true);
  loading->YesNOBox("?", [&](bool) { ++answers; });
  loading->OKBox("!", [&] { ++answers; });
  // With the flag on, the next frame goes through the speed update although the label is missing.
  loading->IsShowSpeed = true;
  player.RunFrame();
  EXPECT_EQ(answers, 0);
  // The window itself was created; what is lacking are the elements inside it.
  EXPECT_TRUE(loading->MainWin);
  // This test uses no fixture and cleans up in the same order: the framework object, then the
  // resources, then the stage.
  Engine::Object::DestroyImmediate(framework);
  Engine::Resources::UnloadAll();
  UIKit::Stage::Shutdown();
}
