/*
 * Checks the frame-rate overlay by running it and looking at the picture. An object is
 * instantiated from a JSON template, a few frames run on a small graphics device, and the texels
 * are read back and sorted by colour. Overlay() sets the build kind before it instantiates,
 * Frames() then makes the player and runs it, and Read() looks at what the last frame left. The
 * component's own fields are read through reflection as well, so its state and the drawing are
 * checked side by side.
 */
#include "game/ui/FpsComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace {

using Game::Runtime::FpsComponent;

constexpr int kWidth = 200, kHeight = 80;

// The overlay's object as its template stores it: shown, with a skin whose buttons are blue.
constexpr const char* kOverlay = R"({"name": "fps", "components": [{"type": "Game.Runtime.FpsComponent",
  "fields": {"m_ShowFps": true, "m_Skin": {"button": {"backgroundColor": {"b": 1}}}}}]})";

class FpsComponentTest : public testing::Test {
 protected:
  void SetUp() override {
    Game::Runtime::RegisterTypes();
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::GraphicsDevice::Start(kWidth, kHeight);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("fps test");
  }
  // The player goes before the scene, and the device goes last, so scene objects and resources are
  // released while the device still runs.
  void TearDown() override {
    player_.reset();
    Engine::SceneManager::UnloadAll();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  // The build kind must be set before Instantiate, so that the component finds it from its first
  // moment on. overlay_ keeps the template alive for the rest of the test.
  FpsComponent* Overlay(bool developmentBuild) {
    Engine::Debug::SetIsDebugBuild(developmentBuild);
    overlay_ = Engine::ObjectTemplate::Parse(kOverlay, "fps.prefab");
    return overlay_->Instantiate()->GetComponent<FpsComponent>();
  }
  void Frames(int n) {
    player_ = std::make_unique<Engine::Player>(Engine::PlayerOptions{.fixedDt = 0.02, .unpaced = true});
    for (int i = 0; i < n; ++i) player_->RunFrame();
  }
  // A nil m_Fps means that the component has made no counter.
  static bool HasCounter(FpsComponent* overlay) {
    return !FpsComponent::StaticType().FindField("m_Fps")->get(static_cast<Reflect::Object*>(overlay)).IsNil();
  }
  static bool ShowFps(FpsComponent* overlay) {
    return FpsComponent::StaticType().FindField("m_ShowFps")->get(static_cast<Reflect::Object*>(overlay)).AsBool();
  }

  // Texels of the top-left 140x40 box: blue background, white glyphs; and any lit texel outside it.
  struct Census {
    int blue = 0, white = 0, litOutside = 0;
  };
  static Census Read() {
    Engine::Render::RenderDevice::SetTarget(0);
    std::vector<std::uint8_t> rgba = Engine::Render::RenderDevice::ReadPixels(0, 0, kWidth, kHeight);
    Census c;
    for (int row = 0; row < kHeight; ++row)
      for (int x = 0; x < kWidth; ++x) {
        // The buffer's rows are read in reverse, so that row 0 is the top: its first texel starts
        // at byte (79 * 200 + 0) * 4 = 63200.
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(kHeight - 1 - row) * kWidth + x) * 4];
        const bool lit = p[0] > 0 || p[1] > 0 || p[2] > 0;
        if (x >= 140 || row >= 40) {
          c.litOutside += lit ? 1 : 0;
        } else if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
          ++c.white;
        } else if (p[2] > 200 && p[0] < 60) {
          // Blended glyph edges count as neither colour: red 100 with blue 255 fails both tests.
          ++c.blue;
        }
      }
    return c;
  }

  std::unique_ptr<Engine::ObjectTemplate> overlay_;
  std::unique_ptr<Engine::Player> player_;
};

TEST_F(FpsComponentTest, TheTextIsWhiteBoldWithTwoDecimals) {
  EXPECT_EQ(FpsComponent::FpsText(50), "<color=#ffffffff><b>FPS: 50.00</b></color>");
  EXPECT_EQ(FpsComponent::FpsText(59.996f), "<color=#ffffffff><b>FPS: 60.00</b></color>");
  // 7.125 is exact in binary, so this is a true tie, and it goes to the even digit.
  EXPECT_EQ(FpsComponent::FpsText(7.125f), "<color=#ffffffff><b>FPS: 7.12</b></color>");
}

TEST_F(FpsComponentTest, AReleaseBuildDrawsTheRateInTheStoredSkin) {
  FpsComponent* overlay = Overlay(false);
  Frames(3);
  EXPECT_TRUE(ShowFps(overlay));
  EXPECT_TRUE(HasCounter(overlay));
  Census c = Read();
  // That is more than 2800 of the 5600 texels, which leaves room for the glyphs and their edges.
  EXPECT_GT(c.blue, 140 * 40 / 2) << "the button, 140 by 40, in the skin's colour";
  EXPECT_GT(c.white, 60) << "the text";
  EXPECT_EQ(c.litOutside, 0);
}

TEST_F(FpsComponentTest, ADevelopmentBuildDrawsNothingAndMakesNoCounter) {
  FpsComponent* overlay = Overlay(true);
  Frames(3);
  // The template stores true, so a false here was set by the component itself.
  EXPECT_FALSE(ShowFps(overlay));
  EXPECT_FALSE(HasCounter(overlay));
  Census c = Read();
  EXPECT_EQ(c.blue + c.white + c.litOutside, 0);
}

}  // namespace
