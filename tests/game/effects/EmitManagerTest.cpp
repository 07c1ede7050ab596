/*
 * Follows floating damage numbers from the call that emits them, through their animation, to the
 * pool they return to. The manager takes a component from its pool or makes one, gives it the text
 * and the font registered for the number's type, and places it in its view above the owner. When
 * the animation ends, or the number cannot be shown, the component goes back to the pool. The
 * table of fonts is static and can be filled while no manager exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/BitmapFont.h"
#include "game/effects/ColorUtility.h"
#include "game/effects/EmitComponent.h"
#include "game/effects/EmitManager.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "uikit/FontManager.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"
#include "uikit/UIConfig.h"

namespace {

using Game::Runtime::EmitComponent;
using Game::Runtime::EmitManager;

// Holds glyphs for 1 and 2 only, so the numbers shown with this font below are made of those
// digits. Its size of 16 is what a later test sees replaced.
constexpr const char* kDigits = R"({"atlas": "digits.png", "size": 16, "lineHeight": 18, "ascent": 14, "glyphs": [
  {"char": "1", "x": 0, "y": 0, "width": 8, "height": 14, "bearingX": 0, "bearingY": 14, "advance": 9},
  {"char": "2", "x": 8, "y": 0, "width": 8, "height": 14, "bearingX": 0, "bearingY": 14, "advance": 9}]})";

// A 400 x 300 screen, a main camera ten units behind the origin looking along
// z, and the manager on the application's root, with frames of 1/50 s.
class EmitManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(400, 300);
    Engine::SceneManager::CreateScene("emit test");
    auto* cam = new Engine::GameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Engine::Camera>();
    owner = (new Engine::GameObject("hero"))->transform();
    manager = (new Engine::GameObject("GameFramework"))->AddComponent<EmitManager>();
    digits = Engine::BitmapFont::Parse(kDigits, "digits.json");
    // The font manager receives a plain pointer while the fixture keeps ownership. TearDown clears
    // the registrations before the members are destroyed, so no entry outlives the font.
    UIKit::FontManager::RegisterFont(digits.get(), "ui://Battle/digits");
    EmitManager::SetFont(1, "ui://Battle/digits");
  }
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    UIKit::Stage::Shutdown();
    UIKit::FontManager::Clear();
  }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }
  // The cast is unchecked and relies on the view holding nothing but number components.
  EmitComponent* shown(int index) const {
    return static_cast<EmitComponent*>(manager->view()->GetChildAt(index));
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Engine::Camera* camera = nullptr;
  Engine::Transform* owner = nullptr;
  EmitManager* manager = nullptr;
  std::unique_ptr<Engine::BitmapFont> digits;
};

TEST_F(EmitManagerTest, TheManagerMakesItsViewAndTheDefaultFontType) {
  EXPECT_EQ(EmitManager::inst(), manager);
  ASSERT_NE(manager->view(), nullptr);
  EXPECT_EQ(manager->view()->parent(), &UIKit::GRoot::inst());
  EXPECT_EQ(manager->view()->sortingOrder(), 16);
  EXPECT_EQ(EmitManager::fontDic().at(0), UIKit::UIConfig::defaultFont);
  EXPECT_EQ(manager->FontSize, 20);
}

TEST_F(EmitManagerTest, ANumberPopsUpAboveItsOwnerRisesFadesAndGoesBackToThePool) {
  manager->Emit(owner, 0, "128", false);
  ASSERT_EQ(manager->view()->numChildren(), 1);
  EmitComponent* com = shown(0);
  EXPECT_EQ(com->owner(), owner);
  EXPECT_FALSE(com->touchable());
  EXPECT_EQ(com->numberText()->text(), "128");
  EXPECT_TRUE(com->numberText()->UBBEnabled());
  EXPECT_FLOAT_EQ(com->numberText()->letterSpacing(), -6);
  // The origin is the screen's centre: (200, 150) in root units, 80 higher.
  EXPECT_NEAR(com->x(), 200, 1e-3);
  // y grows downwards, so 80 higher is 150 - 80 = 70, and a rising number has a shrinking y.
  EXPECT_NEAR(com->y(), 70, 1e-3);
  EXPECT_FLOAT_EQ(com->scaleX(), 1);

  frames(4);  // 0.08 s: the pop to 5 is over, the shrink to 2.5 under way
  EXPECT_GT(com->scaleX(), 2.5f);
  EXPECT_LE(com->scaleX(), 5);
  frames(11);  // 0.3 s: popped, rising, not fading yet
  EXPECT_FLOAT_EQ(com->scaleX(), 2.5f);
  EXPECT_FLOAT_EQ(com->alpha(), 1);
  EXPECT_LT(com->y(), 70);
  // It has climbed, but by less than 100 units: 70 - 100 = -30.
  EXPECT_GT(com->y(), -30);
  frames(40);  // 1.1 s: transparent, nearly risen
  EXPECT_FLOAT_EQ(com->alpha(), 0);
  // Being transparent does not end a number; it stays in the view until the whole animation is
  // over.
  EXPECT_EQ(manager->view()->numChildren(), 1);
  // 4 + 11 + 40 + 10 = 65 frames of 0.02 s make 1.3 s. Other tests run 65 frames at once to get a
  // number back into the pool.
  frames(10);  // 1.3 s: finished
  EXPECT_EQ(manager->view()->numChildren(), 0);
  EXPECT_EQ(com->owner(), nullptr);
  EXPECT_EQ(manager->poolCount(), 1);
  // A pooled component is parked outside the visible area and has let go of its owner.
  EXPECT_FLOAT_EQ(com->x(), -100);
  EXPECT_FLOAT_EQ(com->y(), -100);

  manager->Emit(owner, 0, "64", false);
  // The same object comes back, which leaves the pool empty again.
  EXPECT_EQ(shown(0), com);
  EXPECT_EQ(manager->poolCount(), 0);
}

TEST_F(EmitManagerTest, TwoNumbersInOneFrameTakeTwoComponentsAndBothComeBack) {
  manager->Emit(owner, 0, "1", false);
  manager->Emit(owner, 1, "2", true);
  ASSERT_EQ(manager->view()->numChildren(), 2);
  // The first number is still on show, so the second cannot share its component.
  EXPECT_NE(shown(0), shown(1));
  frames(65);
  EXPECT_EQ(manager->view()->numChildren(), 0);
  EXPECT_EQ(manager->poolCount(), 2);
}

TEST_F(EmitManagerTest, TypeZeroGetsItsOutlineAndOrderWhichAReusedNumberKeeps) {
  manager->Emit(owner, 0, "7", false);
  EmitComponent* com = shown(0);
  EXPECT_EQ(com->sortingOrder(), 17);
  EXPECT_FLOAT_EQ(com->numberText()->strokeWidth(), 2);
  EXPECT_EQ(com->numberText()->strokeColor(), Game::Runtime::ColorUtility::HexToColor("#0E0E7B"));
  EXPECT_EQ(com->numberText()->font(), UIKit::UIConfig::defaultFont);
  frames(65);

  // Type 1 uses the bitmap font that was parsed with size 16. Emitting with FontSize 30 changes
  // that font object, and so affects whatever else draws with it.
  manager->FontSize = 30;
  manager->Emit(owner, 1, "12", false);
  // Fatal, because the checks below describe reuse only if this is the same component. The order
  // of 17 set for type 0 stays, while the outline goes back to 0.
  ASSERT_EQ(shown(0), com);
  EXPECT_EQ(com->sortingOrder(), 17);
  EXPECT_FLOAT_EQ(com->numberText()->strokeWidth(), 0);
  EXPECT_EQ(com->numberText()->font(), "ui://Battle/digits");
  EXPECT_EQ(digits->fontSize(), 30);  // the shared font itself
}

// Only types 0 and 1 have been given a font at this point, so type 3 finds no entry and is
// reported in the log without an exception.
TEST_F(EmitManagerTest, ATypeWithoutFontLogsAndShowsNothing) {
  TestSupport::LogCapture log;
  manager->Emit(owner, 3, "99", false);
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "错误字体类型: 3")) << log.All();
  EXPECT_EQ(manager->view()->numChildren(), 0);
  EXPECT_EQ(manager->poolCount(), 1);  // the component taken for it is kept
}

TEST_F(EmitManagerTest, AFontOfAnotherKindIsAnErrorForTheCaller) {
  // Registering the name succeeds; the unsuitable font shows up only when a number of that type is
  // emitted.
  EmitManager::SetFont(2, "not-registered");  // the engine's dynamic default font
  try {
    manager->Emit(owner, 2, "5", false);
    ADD_FAILURE() << "a dynamic font was taken for a bitmap font";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "EmitComponent.SetHurt: the font 'not-registered' of type 2 is not a bitmap font");
  }
  EXPECT_EQ(manager->view()->numChildren(), 0);
  // The throw must not lose the component: it is in the pool and not left half set up in the view.
  EXPECT_EQ(manager->poolCount(), 1);
}

TEST_F(EmitManagerTest, NoOwnerOrNoUsableMainCameraShowsNothingSilently) {
  TestSupport::LogCapture log;
  manager->Emit(nullptr, 0, "1", false);
  EXPECT_EQ(manager->poolCount(), 0);  // not even a component is taken

  // The owner is checked before a component is taken, the camera after it. That is why the pool
  // stays at 0 in the first case and holds one returned component in this one.
  camera->SetEnabled(false);
  manager->Emit(owner, 0, "1", false);
  EXPECT_EQ(manager->view()->numChildren(), 0);
  EXPECT_EQ(manager->poolCount(), 1);
  EXPECT_TRUE(log.Empty()) << log.All();
}

TEST_F(EmitManagerTest, FontsAreReplacedByTypeAndTypeZeroKeepsAScriptsChoice) {
  EmitManager::SetFont(1, "ui://Battle/crit");
  EXPECT_EQ(EmitManager::fontDic().at(1), "ui://Battle/crit");
  Engine::Object::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(EmitManager::inst(), nullptr);
  // Set while no manager exists. The manager created next fills in the default for type 0 only if
  // there is no entry, so this choice survives.
  EmitManager::SetFont(0, "ui://Battle/plain");
  auto* again = (new Engine::GameObject("GameFramework"))->AddComponent<EmitManager>();
  EXPECT_EQ(EmitManager::inst(), again);
  EXPECT_EQ(EmitManager::fontDic().at(0), "ui://Battle/plain");
}

TEST_F(EmitManagerTest, DestroyingTheManagerDisposesThePooledNumbers) {
  manager->Emit(owner, 0, "1", false);
  // A handle can be asked whether its object is gone, which a plain pointer could not tell after
  // the destruction below.
  const Reflect::Handle<EmitComponent> com = shown(0);
  // Lets the number finish, so that it is held by the pool and no longer by the view when the
  // manager is destroyed.
  frames(65);
  ASSERT_EQ(manager->poolCount(), 1);
  ASSERT_FALSE(com.IsNull());
  Engine::Object::DestroyImmediate(manager->gameObject());
  EXPECT_TRUE(com.IsNull());
}

}  // namespace
