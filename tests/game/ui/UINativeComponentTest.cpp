/*
 * Checks how native forms are opened from built-in templates, numbered, shown, closed and cleaned
 * up after a failure. Set-up builds a temporary resource root with templates and one real package,
 * then creates the component under test and the package manager. Tests open forms by path, look
 * them up by id in the component's group, and follow the package's reference count to see that
 * opens and closes balance. The last case repeats the open and close from Lua through the
 * application root.
 */
#include "game/ui/UINativeComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/ui/DebugUILogic.h"
#include "game/ui/UIPackageManager.h"
#include "game/ui/UINativeLogic.h"
#include "lua/LuaEnv.h"
#include "support/TempFolder.h"
#include "uikit/GObject.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"
#include "uikit/UIPackage.h"

namespace {

using Game::Runtime::AssetUtility;
using Game::Runtime::UINativeComponent;
using Game::Runtime::UINativeLogic;
using testing::HasSubstr;

// Builds the template's JSON. The assets component is always present; an empty logic leaves out
// the second one, so "bare" still refers to the package but has no logic to run it.
std::string Template(const std::string& name, const std::string& logic) {
  std::string components =
      R"({"type": "Game.Runtime.UIAssets", "fields": {"PackageName": "loading_1000",
          "Depends": ["UI/loading_1000_fui", "UI/loading_1000_atlas0.png"]}})";
  if (!logic.empty()) components += R"(, {"type": "Game.Runtime.)" + logic + R"("})";
  return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

// Built-in resources of three native templates over the loading screen's package: "native" (the base
// logic), "debug" (the debug panel) and "bare" (no logic).
class UINativeComponentTest : public testing::Test {
 protected:
  void SetUp() override {
    Game::Runtime::RegisterTypes();
    const std::filesystem::path builtIn = std::filesystem::path(GAME_SOURCE_DIR) / "src/app/resources/UI";
    // temp.Write first creates an empty file and yields its path, and the real file is then copied
    // over it. Without overwrite_existing, copy_file would fail because the target exists.
    for (const char* file : {"loading_1000_fui.bytes", "loading_1000_atlas0.png"})
      std::filesystem::copy_file(builtIn / file, std::filesystem::path(temp.Write(std::string("UI/") + file, "")),
                                 std::filesystem::copy_options::overwrite_existing);
    temp.Write("UI/Prefabs/native.prefab", Template("NativeForm", "UINativeLogic"));
    temp.Write("UI/Prefabs/debug.prefab", Template("DebugForm", "DebugUILogic"));
    temp.Write("UI/Prefabs/bare.prefab", Template("BareForm", ""));
    Engine::Resources::SetRoot(temp.Path().string());
    auto* framework = new Engine::GameObject("GameFramework");
    packages = framework->AddComponent<Game::Runtime::UIPackageManager>();
    native = (new Engine::GameObject("UINative"))->AddComponent<UINativeComponent>();
    // Runs once both components exist, since the Lua test reaches the native component through
    // ClientApp.
    Game::Runtime::ClientApp::InitGameComponents();
  }
  void TearDown() override {
    // Forms are children of this object, so they go with it, before the resources are unloaded and
    // the stage that holds their windows is shut down.
    Engine::Object::DestroyImmediate(native->gameObject());
    Engine::Resources::UnloadAll();
    UIKit::Stage::Shutdown();
  }

  // Null when the id is not in the group, which is how tests see that a form is closed.
  Engine::GameObject* Form(int id) const {
    auto found = native->UIGroup().find(id);
    return found == native->UIGroup().end() ? nullptr : found->second.Get();
  }
  // Does not check Form's result, so pass only ids of open forms.
  UINativeLogic* Logic(int id) const { return Form(id)->GetComponent<UINativeLogic>(); }

  TestSupport::TempFolder temp;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Game::Runtime::UIPackageManager* packages = nullptr;
  UINativeComponent* native = nullptr;
};

TEST_F(UINativeComponentTest, TwoOpensOfOneTemplateGiveIdsOneAndTwo) {
  EXPECT_EQ(native->OpenUIForm(AssetUtility::GetNativeUIPath("native")), 1);
  EXPECT_EQ(native->OpenUIForm(AssetUtility::GetNativeUIPath("native")), 2);
  ASSERT_EQ(native->UIGroup().size(), 2u);
  for (int id : {1, 2}) {
    Engine::GameObject* form = Form(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->name(), "NativeForm");
    EXPECT_EQ(form->transform()->parent(), native->transform());
    EXPECT_EQ(Logic(id)->Id, id);
    ASSERT_TRUE(Logic(id)->MainWin);
    EXPECT_EQ(Logic(id)->MainWin->name, "Main");
    // The window hangs on the shared UI root, not under the form's own transform, so closing a
    // form has to remove it separately.
    EXPECT_EQ(Logic(id)->MainWin->parent(), &UIKit::GRoot::inst());
  }
  EXPECT_NE(Logic(1)->MainWin.Get(), Logic(2)->MainWin.Get());
  EXPECT_EQ(packages->RefCount("loading_1000"), 2) << "the forms share one package";
}

TEST_F(UINativeComponentTest, TheMainWindowShowsOnTheFirstFrameAndTheDebugPanelStaysHidden) {
  const int plain = native->OpenUIForm("UI/Prefabs/native");
  const int debug = native->OpenUIForm("UI/Prefabs/debug");
  ASSERT_NE(Form(debug)->GetComponent<Game::Runtime::DebugUILogic>(), nullptr);
  // No frame has run yet, so both windows are still hidden straight after opening.
  EXPECT_FALSE(Logic(plain)->MainWin->visible());
  EXPECT_FALSE(Logic(debug)->MainWin->visible());
  player.RunFrame();
  player.RunFrame();
  EXPECT_TRUE(Logic(plain)->MainWin->visible());
  EXPECT_FALSE(Logic(debug)->MainWin->visible());
  // The panel is hidden once at the start and not on every frame, so a later show must survive the
  // next frame.
  Logic(debug)->MainWin->SetVisible(true);
  player.RunFrame();
  EXPECT_TRUE(Logic(debug)->MainWin->visible()) << "shown by its user, the panel stays shown";
}

TEST_F(UINativeComponentTest, ClosingDestroysTheFormAndItsWindowAndIdsAreNotReused) {
  native->OpenUIForm("UI/Prefabs/native");
  native->OpenUIForm("UI/Prefabs/native");
  // Taken before closing, because afterwards the id no longer leads to the form. The handles turn
  // null once their objects are destroyed.
  Reflect::Handle<Engine::GameObject> first(Form(1));
  Reflect::Handle<UIKit::GObject> window = Logic(1)->MainWin;
  native->CloseUIForm(7);
  native->CloseUIForm(0);
  EXPECT_EQ(native->UIGroup().size(), 2u) << "ids never opened are ignored";
  native->CloseUIForm(1);
  // The second close of the same id must do nothing; releasing the package again would bring the
  // count below to 0 while form 2 still uses it.
  native->CloseUIForm(1);
  player.RunFrame();
  EXPECT_TRUE(first.IsNull());
  EXPECT_TRUE(window.IsNull());
  // The one child left is the window of form 2.
  EXPECT_EQ(UIKit::GRoot::inst().numChildren(), 1);
  EXPECT_EQ(packages->RefCount("loading_1000"), 1);
  EXPECT_NE(Form(2), nullptr);
  // Id 1 is free by now, but numbering goes on from the highest id given.
  EXPECT_EQ(native->OpenUIForm("UI/Prefabs/native"), 3);
}

TEST_F(UINativeComponentTest, ANameThatIsNoNativeFormIsAnErrorAndLeavesNothing) {
  // Only invalid_argument is caught, so any other exception type also fails the test.
  try {
    native->OpenUIForm("UI/Prefabs/missing");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("'UI/Prefabs/missing' is no built-in object template"));
  }
  try {
    // This template does load and takes its package before the missing logic is noticed, so the
    // failure has more to undo than the one above.
    native->OpenUIForm("UI/Prefabs/bare");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("the root of 'UI/Prefabs/bare' has no UINativeLogic"));
  }
  // No frame runs before these checks, so the rejected form must already be detached when the
  // exception arrives.
  EXPECT_EQ(native->transform()->childCount(), 0);
  EXPECT_TRUE(native->UIGroup().empty());
  EXPECT_EQ(packages->RefCount("loading_1000"), 0) << "the bare form's package was released";
  EXPECT_EQ(native->OpenUIForm("UI/Prefabs/native"), 1) << "failed opens take no id";
}

TEST_F(UINativeComponentTest, ScriptsOpenAndCloseThroughTheApplicationRoot) {
  Lua::LuaEnv lua;
  // `opened` is a global so that the later DoString calls can read the ids. Closing 1 takes effect
  // and 42 is ignored, which leaves only form 2.
  lua.DoString(R"(
    local native = Game.Runtime.ClientApp.UINative
    opened = { native:OpenUIForm(Game.Runtime.AssetUtility.GetNativeUIPath("debug")),
               native:OpenUIForm("UI/Prefabs/debug") }
    native:CloseUIForm(1)
    native:CloseUIForm(42))");
  EXPECT_EQ(lua.DoString("return opened[1]")[0].AsInt(), 1);
  EXPECT_EQ(lua.DoString("return opened[2]")[0].AsInt(), 2);
  EXPECT_EQ(native->UIGroup().size(), 1u);
  EXPECT_EQ(native->UIGroup().count(2), 1u);
}

}  // namespace
