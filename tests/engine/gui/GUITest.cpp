// The GUI pass run by the player over a real screen: an FPS-like button drawn
// at the top-left and clicked by a replayed pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/frame/Time.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::GUILayout;

constexpr int kWidth = 200, kHeight = 80;
const std::string kFps = "<color=#ffffffff><b>FPS: 50.00</b></color>";

// Records the frame number whenever Button returns true. OnGUI runs once a frame, so `passes`
// equals the number of frames played.
class FpsButton : public Engine::MonoBehaviour {
 public:
  std::vector<long> clickFrames;
  int passes = 0;

 protected:
  void OnGUI() override {
    ++passes;
    if (GUILayout::Button(kFps, {GUILayout::Width(140), GUILayout::Height(40)}))
      clickFrames.push_back(Engine::Time::frameCount());
  }
};

class GUITest : public testing::Test {
 protected:
  void SetUp() override {
    // Screen and device get the same size, so GUI coordinates and texels match one to one.
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::GraphicsDevice::Start(kWidth, kHeight);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("gui test");
  }
  void TearDown() override {
    // The player goes first, as it is what runs frames; the replay is then taken off Input before
    // the fixture destroys it. replay_ is null if Play was not reached. Scenes and resources go
    // while the device still runs.
    player_.reset();
    if (replay_) Engine::Input::RemoveSource(*replay_);
    Engine::SceneManager::UnloadAll();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  void Play(const char* replay, int frames) {
    // The replay is registered before the first frame, so its events meet the frame numbers they
    // name. Fixed steps without pacing make the run repeatable and free of waiting. The player
    // stays alive, so a test can run more frames.
    replay_ = std::make_unique<Engine::InputReplay>(Engine::InputReplay::Parse(replay, "clicks.json"));
    Engine::Input::AddSource(*replay_);
    Engine::PlayerOptions options;
    options.fixedDt = 0.02;
    options.unpaced = true;
    player_ = std::make_unique<Engine::Player>(options);
    for (int i = 0; i < frames; ++i) player_->RunFrame();
  }

  // The screen's texels, top row first, as the GUI counts rows.
  struct Screen {
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int row) const {
      // The device returns the bottom row first, so rows are flipped: At(0, 0) reads buffer row
      // 79, which starts at byte 79 * 200 * 4 = 63200 of 64000.
      return &rgba[(static_cast<std::size_t>(kHeight - 1 - row) * kWidth + static_cast<std::size_t>(x)) * 4];
    }
    bool White(int x, int row) const {
      const std::uint8_t* p = At(x, row);
      return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  };

  static Screen Read() {
    // ReadPixels reads the current target, so the screen is selected first.
    Engine::Render::RenderDevice::SetTarget(0);
    return {Engine::Render::RenderDevice::ReadPixels(0, 0, kWidth, kHeight)};
  }

  std::unique_ptr<Engine::InputReplay> replay_;
  std::unique_ptr<Engine::Player> player_;
};

TEST_F(GUITest, TheFpsButtonLightsItsBoxAtTheTopLeftAndNothingElse) {
  auto* button = (new Engine::GameObject("fps"))->AddComponent<FpsButton>();
  Play("[]", 2);
  EXPECT_EQ(button->passes, 2);
  Screen screen = Read();
  // White texels in the 140x40 box count as text, other lit ones there as background, and lit ones
  // elsewhere as spill. More than 2800 of the box's 5600 texels must be background.
  int textInside = 0, backgroundInside = 0, litOutside = 0;
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = screen.At(x, row);
      bool lit = p[0] > 0 || p[1] > 0 || p[2] > 0;
      if (x < 140 && row < 40) {
        textInside += screen.White(x, row) ? 1 : 0;
        backgroundInside += lit && !screen.White(x, row) ? 1 : 0;
      } else {
        litOutside += lit ? 1 : 0;
      }
    }
  EXPECT_GT(textInside, 60) << "the text's glyphs";
  EXPECT_GT(backgroundInside, 140 * 40 / 2) << "the button's background";
  EXPECT_EQ(litOutside, 0);
  // Centred: the glyphs sit in the middle, away from the box's edges.
  for (int row : {0, 1, 38, 39})
    for (int x = 0; x < 140; ++x) EXPECT_FALSE(screen.White(x, row)) << x << "," << row;
}

TEST_F(GUITest, AClickIsAPressAndAReleaseInsideAndCountsOnce) {
  // A y of 60 is row 19 from the top, and (139, 40) is column 139 of row 39, the last texel inside
  // the box. A pointerUp without a position happens where the pointer was last: in frame 7 that is
  // (70, 60), inside, and still no click, because the press at (170, 60) was outside. A click is
  // reported in the frame of its release, hence 3 and not 2.
  auto* button = (new Engine::GameObject("fps"))->AddComponent<FpsButton>();
  // Rows from the bottom: the button covers y 40..79 of the 80-high screen.
  Play(R"([
    {"frame": 2, "type": "pointerDown", "position": [70, 60]},
    {"frame": 3, "type": "pointerUp", "position": [71, 61]},
    {"frame": 5, "type": "pointerDown", "position": [170, 60]},
    {"frame": 6, "type": "pointerMove", "position": [70, 60]},
    {"frame": 7, "type": "pointerUp"},
    {"frame": 8, "type": "pointerDown", "position": [70, 60]},
    {"frame": 9, "type": "pointerUp", "position": [70, 20]},
    {"frame": 10, "type": "pointerDown", "position": [139, 40]},
    {"frame": 10, "type": "pointerUp"}
  ])",
       11);
  // Outside then released inside, and inside then released outside, are no clicks;
  // a press and release within one frame at the box's bottom-right texel is one.
  EXPECT_EQ(button->clickFrames, (std::vector<long>{3, 10}));
}

TEST_F(GUITest, ScriptHandlersRunAfterTheBehavioursAndCanBeRemoved) {
  std::vector<std::string> order;
  class Named : public Engine::MonoBehaviour {
   public:
    // A local class cannot use the enclosing function's local variables, so the list is handed in
    // through a pointer.
    std::vector<std::string>* order = nullptr;

   protected:
    void OnGUI() override { order->push_back("behaviour"); }
  };
  (new Engine::GameObject("named"))->AddComponent<Named>()->order = &order;
  int id = Engine::GUI::AddHandler([&order] {
    order.push_back("handler");
    EXPECT_TRUE(Engine::GUI::inPass());
  });
  Play("[]", 1);
  // The next frame runs without the handler and adds just "behaviour". Removal also matters
  // because the lambda refers to a local of this test.
  Engine::GUI::RemoveHandler(id);
  player_->RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"behaviour", "handler", "behaviour"}));
  EXPECT_FALSE(Engine::GUI::inPass());
}

// The columns lit in one row of the screen (rows from the top).
std::vector<int> litColumns(const std::vector<std::uint8_t>& rgba, int row) {
  // Filled from left to right, so front() is the leftmost lit column; an unlit row gives an empty
  // list.
  std::vector<int> columns;
  for (int x = 0; x < kWidth; ++x) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(kHeight - 1 - row) * kWidth + static_cast<std::size_t>(x)) * 4];
    if (p[0] > 100) columns.push_back(x);
  }
  return columns;
}

TEST_F(GUITest, TheSkinColoursLabelsAndTheLayoutStacksThem) {
  Engine::GUISkin skin;
  // Pure red on pure blue lets the checks tell text from background by channel.
  skin.label.textColor = Engine::Color::red();
  skin.label.backgroundColor = Engine::Color::blue();
  skin.label.fontSize = 20;
  Engine::GUI::SetSkin(skin);
  int id = Engine::GUI::AddHandler([] {
    // Height 24 fills rows 0..23, the space takes 24..29 and the second label 30..53. The first
    // label has no width option and takes that of its text; the second is fixed at 60, columns
    // 0..59.
    GUILayout::Label("Hi", {GUILayout::Height(24)});
    GUILayout::Space(6);
    GUILayout::Label("Hi", {GUILayout::Width(60), GUILayout::Height(24)});
  });
  Play("[]", 1);
  Engine::GUI::RemoveHandler(id);
  Screen screen = Read();
  auto blue = [&](int x, int row) { return screen.At(x, row)[2] > 200 && screen.At(x, row)[0] < 50; };
  auto red = [&](int x, int row) { return screen.At(x, row)[0] > 200 && screen.At(x, row)[2] < 50; };
  float natural = skin.label.CalcSize("Hi").x;
  ASSERT_GT(natural, 10);
  EXPECT_LT(natural, 60);
  EXPECT_TRUE(blue(1, 1) && blue(1, 23)) << "the first band, rows 0..23";
  EXPECT_FALSE(blue(1, 26)) << "the space";
  EXPECT_TRUE(blue(1, 30) && blue(59, 53) && !blue(60, 40)) << "the second band, 60 wide, rows 30..53";
  EXPECT_FALSE(blue(static_cast<int>(natural) + 1, 10)) << "the first is as wide as its text";
  int redTexels = 0;
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x) redTexels += red(x, row) ? 1 : 0;
  EXPECT_GT(redTexels, 40);
  for (int x = 0; x < kWidth; ++x) EXPECT_FALSE(blue(x, 60) || red(x, 60)) << "nothing below the second band";
}

TEST_F(GUITest, BoldWidensAndItalicLeansTheGlyphs) {
  Engine::GUISkin skin;
  skin.label.fontSize = 32;
  skin.label.padding = {};
  Engine::GUI::SetSkin(skin);
  std::string text;
  // The handler reads `text` by reference, so one registration draws whatever string `draw` put
  // there last.
  int id = Engine::GUI::AddHandler([&text] { Engine::GUI::Label({10, 0, 100, 60}, text); });
  auto draw = [&](const std::string& t) {
    text = t;
    Engine::Render::RenderDevice::SetTarget(0);
    const float black[4] = {0, 0, 0, 1};
    Engine::Render::RenderDevice::Clear(true, true, black);
    Engine::GUI::RunPass();
    return Read().rgba;
  };
  // Runs no frame: the passes are those that `draw` starts itself, after clearing the screen to
  // black.
  Play("[]", 0);
  // A vertical bar: its top and its bottom rows, well inside the glyph.
  std::vector<std::uint8_t> plain = draw("|"), bold = draw("<b>|</b>"), italic = draw("<i>|</i>");
  Engine::GUI::RemoveHandler(id);
  int top = -1, bottom = -1;
  for (int row = 0; row < kHeight; ++row) {
    if (litColumns(plain, row).empty()) continue;
    if (top < 0) top = row;
    bottom = row;
  }
  // Also stops here if nothing was lit, where both are -1 and the difference is 0. Past it, top +
  // 3 and bottom - 3 are different rows, clear of the bar's ends.
  ASSERT_GT(bottom - top, 10) << "the bar is tall";
  int middle = (top + bottom) / 2;
  EXPECT_EQ(litColumns(plain, top + 3), litColumns(plain, bottom - 3)) << "upright";
  EXPECT_EQ(litColumns(bold, middle).size(), litColumns(plain, middle).size() + 1) << "one texel wider";
  // front() on an empty list is undefined, hence the hard stop before it is used.
  ASSERT_FALSE(litColumns(italic, top + 3).empty());
  ASSERT_FALSE(litColumns(italic, bottom - 3).empty());
  // The upright bar starts at the same column in both rows; the slanted one must start at least 3
  // columns further right near its top.
  EXPECT_GT(litColumns(italic, top + 3).front(), litColumns(italic, bottom - 3).front() + 2) << "leaning right";
}

}  // namespace
