/*
 * Checks ClientApp from outside: the render resolution it picks, the types its slots hold, the
 * brightness and quit calls, and the UI font and teardown tied to its root object. The scene tests
 * share a fixture that registers the types and owns a player. Component start-up and queued
 * UI-thread work take effect only when that player runs a frame, so those tests compare state
 * before and after RunFrame. Results are read mostly through ClientApp's static members and the
 * engine's own static state.
 */
#include "game/core/ClientApp.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/android/AndroidRuntime.h"
#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/device/Screen.h"
#include "framework/event/EventComponent.h"
#include "framework/core/GameEntry.h"
#include "game/GameTypes.h"
#include "game/timer/TimerComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"
#include "uikit/UIConfig.h"
#include "uikit/UIObjectFactory.h"

namespace Game::Runtime {
namespace {

// The stored size is the choice before the width is moved by one pixel; the applied size is what
// the screen reports afterwards.
struct ScaleCase {
  int width, height;
  int storedWidth, storedHeight;    // 0: nothing chosen
  int appliedWidth, appliedHeight;  // the screen after the call
};

class DesignContentScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(DesignContentScale, ChoosesAndAppliesTheRenderResolution) {
  const ScaleCase& c = GetParam();
  Engine::Screen::SetSize(c.width, c.height);
  ClientApp::setDesignContentScale();
  // The chosen width moves by one pixel: an even 1920 is expected as 1921, an odd 1281 as 1280.
  // With nothing chosen the flip is 0, so scaleWidth is expected to be 0 while the screen keeps
  // its size.
  int flip = c.storedWidth == 0 ? 0 : (c.storedWidth % 2 == 0 ? 1 : -1);
  EXPECT_EQ(ClientApp::scaleWidth, c.storedWidth + flip);
  EXPECT_EQ(ClientApp::scaleHeight, c.storedHeight);
  EXPECT_EQ(Engine::Screen::width(), c.appliedWidth);
  EXPECT_EQ(Engine::Screen::height(), c.appliedHeight);
}

// A 3200 x 1440 screen keeps its shape at height 1080: 3200 * 1080 / 1440 = 2400. The 4:3 screen,
// 2048 x 1536, holds the width at 1920 instead and gets 1920 * 3 / 4 = 1440 lines. In the last
// case 1920 * 720 / 1079 is about 1281.2, stored as 1281, the one odd width here.
INSTANTIATE_TEST_SUITE_P(Screens, DesignContentScale,
                         testing::Values(ScaleCase{2560, 1440, 1920, 1080, 1921, 1080},
                                         ScaleCase{3200, 1440, 2400, 1080, 2401, 1080},
                                         ScaleCase{2048, 1536, 1920, 1440, 1921, 1440},
                                         ScaleCase{1280, 720, 0, 0, 1280, 720},
                                         ScaleCase{1520, 720, 0, 0, 1520, 720},
                                         ScaleCase{1920, 1080, 0, 0, 1920, 1080},
                                         // height 1079 takes the 1280 x 720 design
                                         ScaleCase{1920, 1079, 1281, 720, 1280, 720}));

// Each call starts from the screen the previous one left, so the width alternates 1921, 1920, 1921
// while the height stays 1080. A repeated call must not shrink the picture or drift further.
TEST(ClientApp, SecondCallFlipsTheChosenWidthBack) {
  Engine::Screen::SetSize(2560, 1440);
  ClientApp::setDesignContentScale();
  EXPECT_EQ(Engine::Screen::width(), 1921);
  ClientApp::setDesignContentScale();
  EXPECT_EQ(Engine::Screen::width(), 1920);
  EXPECT_EQ(Engine::Screen::height(), 1080);
  ClientApp::setDesignContentScale();
  EXPECT_EQ(Engine::Screen::width(), 1921);
}

class ClientAppScene : public testing::Test {
 protected:
  void SetUp() override { RegisterTypes(); }
  // As a member it is constructed before SetUp runs, so a player already exists when the types are
  // registered.
  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
};

TEST_F(ClientAppScene, StartFetchesTheComponentsTheSceneHolds) {
  Engine::SceneManager::CreateScene("Start");
  auto* framework = new Engine::GameObject("GameFramework");
  auto* events = framework->AddComponent<Framework::EventComponent>();
  auto* timers = framework->AddComponent<TimerComponent>();
  // The root comes last, after the components it has to find.
  auto* root = new Engine::GameObject("ClientApp");
  root->AddComponent<ClientApp>();
  EXPECT_EQ(ClientApp::Event(), nullptr) << "properties stay empty until the root starts";
  player.RunFrame();
  EXPECT_EQ(ClientApp::Event(), events);
  EXPECT_EQ(ClientApp::Timer(), timers);
  // The scene holds no base or Lua component. A slot with a registered type still yields null when
  // no such component is present.
  EXPECT_EQ(ClientApp::Base(), nullptr);
  EXPECT_EQ(ClientApp::Component(ClientApp::Slot::Lua), nullptr);
  EXPECT_EQ(ClientApp::runPlatform, Engine::Application::platform());
  EXPECT_EQ(ClientApp::GenericVersion(), "8de72986");
}

// The subsystems fill their slots while registering; the others stay empty.
TEST(ClientAppSlots, EachSubsystemFillsItsOwnSlots) {
  using Slot = ClientApp::Slot;
  // Pairs each slot with the full name of the type it must hold. A subsystem that starts to fill
  // another slot needs a row here, or the second loop below fails on it.
  const std::pair<Slot, const char*> filled[] = {
      {Slot::Base, "Framework.BaseComponent"},
      {Slot::Download, "Framework.DownloadComponent"},
      {Slot::Entity, "Framework.EntityComponent"},
      {Slot::Event, "Framework.EventComponent"},
      {Slot::Fsm, "Framework.FsmComponent"},
      {Slot::Localization, "Framework.LocalizationComponent"},
      {Slot::Network, "Framework.NetworkComponent"},
      {Slot::Procedure, "Framework.ProcedureComponent"},
      {Slot::Resource, "Framework.ResourceComponent"},
      {Slot::Scene, "Framework.SceneComponent"},
      {Slot::Setting, "Framework.SettingComponent"},
      {Slot::Sound, "Framework.SoundComponent"},
      {Slot::UI, "Framework.UIComponent"},
      {Slot::WebRequest, "Framework.WebRequestComponent"},
      {Slot::Lua, "Game.Runtime.LuaComponent"},
      {Slot::UINative, "Game.Runtime.UINativeComponent"},
      {Slot::Timer, "Game.Runtime.TimerComponent"},
      {Slot::UIPackage, "Game.Runtime.UIPackageManager"},
      {Slot::PreLoad, "Game.Runtime.PreLoadComponent"},
      {Slot::BehaviorAsset, "Game.Runtime.BehaviorAsset"},
      {Slot::GEffect, "Game.Runtime.GlobalEffect"},
      {Slot::SDK, "Game.Runtime.SDKComponent"},
  };
  // Collects the slots in the table so that the second loop can check exactly the remaining ones.
  std::set<Slot> seen;
  for (const auto& [slot, typeName] : filled) {
    SCOPED_TRACE(typeName);
    // Must be fatal, because the next line dereferences the pointer.
    ASSERT_NE(ClientApp::SlotType(slot), nullptr);
    EXPECT_EQ(ClientApp::SlotType(slot)->FullName(), typeName);
    seen.insert(slot);
  }
  // Walks the enum by number up to Count. SlotProperties is indexed by the same number, so its
  // order has to match the enum for the failure message to name the right slot.
  for (std::size_t i = 0; i < static_cast<std::size_t>(Slot::Count); ++i) {
    if (seen.contains(static_cast<Slot>(i))) continue;
    EXPECT_EQ(ClientApp::SlotType(static_cast<Slot>(i)), nullptr) << ClientApp::SlotProperties()[i];
  }
}

// Registering the same type again is accepted, a different type throws logic_error, and a type
// that is no framework component throws invalid_argument. The last two checks confirm that a
// refused call leaves the slot as it was: Timer keeps its type and DataNode stays empty.
TEST(ClientAppSlots, ASlotTakesOneFrameworkComponentType) {
  using Slot = ClientApp::Slot;
  ClientApp::RegisterSlot(Slot::Timer, TimerComponent::StaticType());  // again: nothing changes
  EXPECT_EQ(ClientApp::SlotType(Slot::Timer), &TimerComponent::StaticType());
  try {
    ClientApp::RegisterSlot(Slot::Timer, Framework::EventComponent::StaticType());
    ADD_FAILURE() << "a second type was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "ClientApp slot 'Timer' already holds 'Game.Runtime.TimerComponent', not 'Framework.EventComponent'");
  }
  try {
    ClientApp::RegisterSlot(Slot::DataNode, ClientApp::StaticType());
    ADD_FAILURE() << "a non-component was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ClientApp slot 'DataNode' takes a framework component, not 'Game.Runtime.ClientApp'");
  }
  EXPECT_EQ(ClientApp::SlotType(Slot::Timer), &TimerComponent::StaticType());
  EXPECT_EQ(ClientApp::SlotType(Slot::DataNode), nullptr);
}

// The field holds -0.1 until a reading is taken, and the window reports -1 until a brightness is
// set. The first frame records that -1 and then sets 0.5. The second call finds 0.5 in the window
// but must not record it, or the value from before the first change would be lost.
TEST_F(ClientAppScene, BrightnessIsRecordedOnceOnTheAndroidUiThread) {
  Engine::Application::SetPlatform("Android");
  auto* root = new Engine::GameObject("ClientApp");
  auto* app = root->AddComponent<ClientApp>();
  app->SetApplicationBrightnessTo(0.5f);
  EXPECT_FLOAT_EQ(app->SystemScreenBrightness, -0.1f) << "the task runs later, on the UI thread";
  EXPECT_FLOAT_EQ(Engine::AndroidRuntime::windowBrightness(), -1.0f);
  player.RunFrame();
  EXPECT_FLOAT_EQ(app->SystemScreenBrightness, -1.0f);
  EXPECT_FLOAT_EQ(Engine::AndroidRuntime::windowBrightness(), 0.5f);
  app->SetApplicationBrightnessTo(0.8f);
  player.RunFrame();
  EXPECT_FLOAT_EQ(app->SystemScreenBrightness, -1.0f) << "only the first reading is kept";
  EXPECT_FLOAT_EQ(Engine::AndroidRuntime::windowBrightness(), 0.8f);
}

TEST_F(ClientAppScene, BrightnessDoesNothingOffAndroid) {
  Engine::Application::SetPlatform("WindowsPlayer");
  auto* app = (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
  app->SetApplicationBrightnessTo(0.5f);
  // A frame is run so that a task queued by mistake would show up in the two checks.
  player.RunFrame();
  EXPECT_FLOAT_EQ(app->SystemScreenBrightness, -0.1f);
  EXPECT_FLOAT_EQ(Engine::AndroidRuntime::windowBrightness(), -1.0f);
}

TEST_F(ClientAppScene, QuitShutsTheFrameworkDownAndQuits) {
  (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
  // Lets the root start before Quit is called.
  player.RunFrame();
  ClientApp::Quit();
  EXPECT_TRUE(Engine::Application::isQuitting());
}

}  // namespace
}  // namespace Game::Runtime

namespace Game::Runtime {
namespace {

TEST_F(ClientAppScene, TheRootSetsTheUiDefaultFontAndDisposesTheUiWithItself) {
  Engine::SceneManager::CreateScene("Start");
  auto* root = new Engine::GameObject("ClientApp");
  root->AddComponent<ClientApp>();
  // No frame has run yet, so the font has to be set by the time AddComponent returns.
  EXPECT_EQ(UIKit::UIConfig::defaultFont, "FANGZHENG");

  UIKit::GRoot& ui = UIKit::GRoot::inst();
  auto* panel = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  panel->SetSize(100, 100);
  ui.AddChild(panel);
  ui.AddChild(UIKit::UIObjectFactory::New<UIKit::GComponent>());
  // The handle can still be asked after the panel is gone, where the raw pointer could not be
  // used.
  Reflect::Handle<UIKit::GObject> kept(panel);
  EXPECT_EQ(ClientApp::touchTarget(), nullptr) << "no touch yet";
  // Destroys the root at once, without waiting for a frame, so the UI children must be gone by the
  // next line.
  Engine::Object::DestroyImmediate(root);
  EXPECT_EQ(ui.numChildren(), 0);
  EXPECT_TRUE(kept.IsNull());
  // Comes last because ui refers to the shared UI root, which the checks above still read.
  UIKit::Stage::Shutdown();
}

}  // namespace
}  // namespace Game::Runtime
