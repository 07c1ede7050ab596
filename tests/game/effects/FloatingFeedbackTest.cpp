/*
 * Covers two kinds of visual feedback: a rising hurt text that turns to the main camera, and a
 * click effect played where the pointer is released. The text changes a little each frame and
 * finally deactivates its object. The click effect draws on a pool filled in its first frame,
 * places instances under the UI camera and takes them back once their particles have stopped.
 * Tests step frames of 1/60 s by hand, so positions and sizes can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/player/Player.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "game/effects/GlobalEffect.h"
#include "game/effects/HurtText.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::Vector3;
using Game::Runtime::GlobalEffect;
using Game::Runtime::HurtText;

class FloatingFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(400, 300);
    Engine::SceneManager::CreateScene("feedback test");
    auto* main = new Engine::GameObject("Main Camera");
    main->SetTag("MainCamera");
    // Raised by 1 so that the facing test can tell a turn across the ground from a tilt towards
    // the camera.
    main->transform()->SetPosition({0, 1, -10});
    mainCamera = main->AddComponent<Engine::Camera>();
  }
  void TearDown() override { Engine::SceneManager::UnloadAll(); }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }

  Engine::Player player{{.fixedDt = 1.0 / 60, .unpaced = true}};
  Engine::Camera* mainCamera = nullptr;
};

TEST_F(FloatingFeedbackTest, HurtTextShrinksAPointAFrameTo24AndRisesFacingTheCamera) {
  auto* body = new Engine::GameObject("body");  // the text starts at `start` above it
  body->transform()->SetPosition({3, 0, 0});
  auto* go = new Engine::GameObject("hurt");
  go->transform()->SetParent(body->transform(), false);
  auto* mesh = go->AddComponent<Engine::TextMesh>();
  mesh->SetText("-36");
  auto* hurt = go->AddComponent<HurtText>();

  std::vector<int> sizes;
  for (int i = 0; i < 14; ++i) {
    frames(1);
    sizes.push_back(mesh->fontSize());
  }
  // Start sets 36, the same frame's update takes it to 35.
  EXPECT_EQ(sizes, (std::vector<int>{35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 24, 24}));
  EXPECT_EQ(hurt->camera.Get(), mainCamera);
  EXPECT_EQ(hurt->tMesh.Get(), mesh);
  // 14 frames at 0.5 units a second add 14 * 0.5 / 60, about 0.117, to the starting height of 0.7.
  EXPECT_NEAR(go->transform()->localPosition().y, 0.7f + 14 * 0.5f / 60, 1e-4);

  // Its -z, the side a text mesh shows, points at the camera across the ground.
  const Vector3 front = go->transform()->rotation() * Vector3{0, 0, -1};
  // From the text at x = 3 to the camera at (0, 1, -10) is -3 in x and -10 in z; the height
  // difference is left out.
  const Vector3 toCamera = Engine::Vector3Math::Normalize(Vector3{-3, 0, -10});
  EXPECT_NEAR(front.x, toCamera.x, 1e-4);
  EXPECT_NEAR(front.y, 0, 1e-4);
  EXPECT_NEAR(front.z, toCamera.z, 1e-4);
}

TEST_F(FloatingFeedbackTest, HurtTextSwitchesOffNearItsEnd) {
  auto* go = new Engine::GameObject("hurt");
  go->AddComponent<Engine::TextMesh>();
  auto* hurt = go->AddComponent<HurtText>();
  hurt->flySpeed = 6;  // 0.1 a frame: 0.5 to go, closer than 0.1 after the fifth
  // After four frames 0.5 - 0.4 = 0.1 is left, which is not yet close enough to switch off.
  frames(4);
  EXPECT_TRUE(go->activeSelf());
  frames(1);
  EXPECT_FALSE(go->activeSelf());
}

// The particle system sits on a child and not on the root. One burst without looping lets the
// effect stop by itself, at the latest after 1 + 0.5 = 1.5 s, and only a stopped effect can be
// recycled.
constexpr const char* kClick = R"({"name": "fx_dianji", "children": [{"name": "ring", "components": [
  {"type": "Engine.ParticleSystem", "fields": {"main": {"duration": 1, "loop": false, "startLifetime": 0.5},
   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}}}]}]})";

// Adds a UI camera, the effect template and an input queue to the base scene. The UI camera stands
// at x = 100, away from the main camera, so an effect placed with the wrong camera would be
// noticed.
class ClickEffectTest : public FloatingFeedbackTest {
 protected:
  void SetUp() override {
    FloatingFeedbackTest::SetUp();
    auto* ui = new Engine::GameObject("UICamera");
    ui->transform()->SetPosition({100, 0, 0});
    uiCamera = ui->AddComponent<Engine::Camera>();
    uiCamera->orthographic = true;
    uiCamera->depth = 10;
    click = Engine::ObjectTemplate::Parse(kClick, "fx_dianji.prefab");
    Engine::Input::AddSource(input);
  }
  void TearDown() override {
    // Takes the queue out of the engine's sources while it still exists, since it is a member of
    // this fixture.
    Engine::Input::RemoveSource(input);
    FloatingFeedbackTest::TearDown();
  }
  GlobalEffect* makeEffect() {
    auto* g = (new Engine::GameObject("GameFramework"))->AddComponent<GlobalEffect>();
    // Has to be set before the first frame, when the component looks for its template. The fixture
    // keeps ownership, so the template must outlive the effect.
    g->instance = click.get();
    return g;
  }
  // Presses in one frame and releases at the screen's centre in the next.
  void tap() {
    input.Push({.type = Engine::InputEventType::PointerDown, .button = 0, .position = Engine::Vector2{200, 150}});
    frames(1);
    input.Push({.type = Engine::InputEventType::PointerUp, .button = 0, .position = Engine::Vector2{200, 150}});
    frames(1);
  }

  Engine::Camera* uiCamera = nullptr;
  std::unique_ptr<Engine::ObjectTemplate> click;
  Engine::InputQueue input;
};

TEST_F(ClickEffectTest, EffectsAreMadeInAdvanceUnderTheUICameraAndHidden) {
  GlobalEffect* g = makeEffect();
  frames(1);
  EXPECT_EQ(g->effectCamera(), uiCamera);
  EXPECT_EQ(g->pooledCount(), 6);
  EXPECT_EQ(g->playingCount(), 0);
  ASSERT_EQ(uiCamera->transform()->childCount(), 6);
  const Vector3 hidden = uiCamera->transform()->GetChild(0)->position();
  // Idle effects stay children of the camera and are hidden by moving them far away.
  EXPECT_EQ(hidden, (Vector3{9999, 9999, 9999}));
}

TEST_F(ClickEffectTest, AReleasePlaysAnEffectAtThePointerAndAStoppedOneIsRecycled) {
  GlobalEffect* g = makeEffect();
  frames(1);
  tap();
  ASSERT_EQ(g->playingCount(), 1);
  EXPECT_EQ(g->pooledCount(), 5);
  // The screen's centre seen by the orthographic UI camera at (100, 0, 0).
  bool atTap = false;
  // Looks through all the children, as the test does not assume which pooled effect is used.
  for (int i = 0; i < uiCamera->transform()->childCount(); ++i) {
    const Vector3 p = uiCamera->transform()->GetChild(i)->position();
    if (std::abs(p.x - 100) < 1e-3 && std::abs(p.y) < 1e-3) atTap = true;
  }
  EXPECT_TRUE(atTap);
  // 100 frames are about 1.67 s, a little longer than the effect can last.
  frames(100);  // the burst's particles are gone after 1.5 s
  EXPECT_EQ(g->playingCount(), 0);
  EXPECT_EQ(g->pooledCount(), 6);
}

TEST_F(ClickEffectTest, ASeventhTapWhileSixPlayMakesANewEffectThatStaysPooled) {
  GlobalEffect* g = makeEffect();
  frames(1);
  // Seven taps of two frames take 14/60 s, about 0.23 s, so the first effect is still playing when
  // the seventh begins and the six made in advance run out.
  for (int i = 0; i < 7; ++i) tap();
  EXPECT_EQ(g->playingCount(), 7);
  EXPECT_EQ(g->pooledCount(), 0);
  EXPECT_EQ(uiCamera->transform()->childCount(), 7);
  frames(100);
  EXPECT_EQ(g->playingCount(), 0);
  // The extra effect is kept and not destroyed, so the pool has grown from 6 to 7.
  EXPECT_EQ(g->pooledCount(), 7);
  EXPECT_EQ(uiCamera->transform()->childCount(), 7);
}

TEST_F(ClickEffectTest, WithoutATemplateItLogsAndSwitchesOff) {
  // Starts capturing before the component exists, so an error logged at any point of its start is
  // seen.
  TestSupport::LogCapture log;
  auto* g = (new Engine::GameObject("GameFramework"))->AddComponent<GlobalEffect>();
  frames(1);
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "无法找到屏幕点击特效[fx_dianji]")) << log.All();
  EXPECT_FALSE(g->enabled());
  // A tap after the component has switched itself off must not start anything.
  tap();
  EXPECT_EQ(g->playingCount(), 0);
}

}  // namespace
