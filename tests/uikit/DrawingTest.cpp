/*
 * Draws text, images, fonts and a wrapped engine object through a whole player frame and judges
 * them by the pixels that come out. A test puts objects on the shared GRoot, directly or inside a
 * form, then calls Frame, which clears, runs one frame and reads the target back. Count turns that
 * buffer into colour tallies and the lit extent. The renderer's draw count is read after a Frame,
 * as it tells of the frame just drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/camera/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/text/BitmapFont.h"
#include "engine/graphics/FilterMode.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/player/Player.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GRoot.h"
#include "uikit/FontManager.h"
#include "uikit/GTextField.h"
#include "uikit/StageRenderer.h"
#include "uikit/UIFixture.h"
#include "uikit/UIObjectFactory.h"

namespace {

using UIKit::GObject;

// Device, screen and read-back share this size, and the tests count on one UI unit covering one
// pixel: a 4x4 image gives 16 white pixels.
constexpr int kWidth = 240, kHeight = 60;

class DrawingTest : public UIFixture {
 protected:
  void SetUp() override {
    Engine::GraphicsDevice::Start(kWidth, kHeight);
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
  }
  // The base tears down first and the loaded resources go next, both while the graphics device
  // still runs; it has to be stopped last.
  void TearDown() override {
    UIFixture::TearDown();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  // One frame drawn over black; the texels, bottom row first.
  std::vector<std::uint8_t> Frame() {
    Engine::GL::Clear(true, true, Engine::Color::black());
    player_.RunFrame();
    return Engine::Render::RenderDevice::ReadPixels(0, 0, kWidth, kHeight);
  }

  UIKit::GTextField* Text(const std::string& text) {
    auto* field = UIKit::UIObjectFactory::New<UIKit::GTextField>();
    UIKit::TextFormat f;
    f.size = 24;
    f.color = Engine::Color::white();
    field->SetTextFormat(f);
    field->SetText(text);
    field->SetPosition(4, 4);
    UIKit::GRoot::inst().AddChild(field);
    return field;
  }

  // An empty form on the root, from a package whose "dot" is a white 4x4 image of its one atlas.
  UIKit::GComponent* DotForm() {
    Add(R"({"package": "B", "id": "b", "atlases": [{"id": "a", "file": "B_atlas0.png"}],
            "items": [{"id": "i", "name": "dot", "type": "image", "atlas": "a", "rect": [0, 0, 4, 4]},
                      {"id": "c", "name": "Main", "type": "component", "size": [240, 60]}]})",
        "B");
    // The whole 64x64 atlas turns white, not just the dot's rect, so sampling at the dot's edge
    // cannot pull in another colour.
    atlases_.back()->SetPixels(std::vector<Engine::Color>(64 * 64, Engine::Color::white()));
    atlases_.back()->Apply();
    UIKit::GComponent* form = UIKit::UIPackage::CreateObjectOf("B", "Main")->asCom();
    UIKit::GRoot::inst().AddChild(form);
    return form;
  }

  // left and right start crossed, so the first lit pixel sets both; a frame with none keeps left
  // 240 and right -1.
  struct Counts {
    int red = 0, white = 0, green = 0, lit = 0, left = kWidth, right = -1;
  };
  // Looks at columns x0 up to but not including x1, over the full height. A pixel is lit when a
  // channel passes 40, but has a colour only near full strength: (255, 0, 0) is lit and red, while
  // a blended edge such as (128, 0, 0) is only lit.
  static Counts Count(const std::vector<std::uint8_t>& px, int x0 = 0, int x1 = kWidth) {
    Counts c;
    for (int y = 0; y < kHeight; ++y)
      for (int x = x0; x < x1; ++x) {
        // Four bytes a pixel, rows from the bottom: x 10 in row 2 starts at byte (2 * 240 + 10) *
        // 4 = 1960.
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        bool lit = p[0] > 40 || p[1] > 40 || p[2] > 40;
        c.lit += lit;
        c.red += p[0] > 200 && p[1] < 60 && p[2] < 60;
        c.white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        c.green += p[1] > 200 && p[0] < 60 && p[2] < 60;
        if (lit) c.left = std::min(c.left, x), c.right = std::max(c.right, x);
      }
    return c;
  }

  Engine::Player player_{Engine::PlayerOptions{0.02, true, 60}};
};

TEST_F(DrawingTest, UbbColourMarkupColoursItsCharactersOnly) {
  UIKit::GTextField* field = Text("[color=#ff0000]HHH[/color]HHH");
  field->SetUBBEnabled(true);
  std::vector<std::uint8_t> px = Frame();
  // The field starts at x 4 and both halves hold the same three letters, so its middle falls
  // between the red and the white ones.
  float half = 4 + field->textSize().x / 2;
  Counts left = Count(px, 0, static_cast<int>(half)), right = Count(px, static_cast<int>(half), kWidth);
  EXPECT_GT(left.red, 30);
  EXPECT_EQ(left.white, 0);
  EXPECT_GT(right.white, 30);
  EXPECT_EQ(right.red, 0);

  field->SetUBBEnabled(false);  // the markup is text now, in the field's colour
  Counts plain = Count(Frame());
  EXPECT_EQ(plain.red, 0);
  EXPECT_GT(plain.right, right.right);
}

TEST_F(DrawingTest, AFieldGivenOneTextAfterAnotherMeasuresAndColoursAsAFreshOne) {
  struct Step {
    std::string text;
    bool ubb;
  };
  // The long two-line text with nested colours comes first and an empty one near the end, so
  // anything kept from an earlier text would show as a difference from the fresh field.
  const Step steps[] = {
      {"[color=#ff0000]HHH [color=#00ff00]II[/color][/color] a long line\nand a second", true},
      {"-1234", true},
      {"[b]x[/b]", false},
      {"", true},
      {"H[color=#ff0000]H[/color]", true},
  };
  UIKit::GTextField* reused = Text("");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    reused->SetUBBEnabled(step.ubb);
    reused->SetText(step.text);
    UIKit::GTextField* fresh = Text(step.text);
    // The fresh field gets its text before the flag, the reused one the flag before the text; the
    // order must not matter.
    fresh->SetUBBEnabled(step.ubb);
    EXPECT_EQ(reused->parsedText(), fresh->parsedText());
    EXPECT_EQ(reused->characterCount(), fresh->characterCount());
    EXPECT_EQ(reused->textSize(), fresh->textSize());
    EXPECT_EQ(reused->size(), fresh->size());
    // Gone before the next step, so the last frame shows the reused field alone.
    fresh->Dispose();
  }
  Counts last = Count(Frame());
  EXPECT_GT(last.red, 30);
  EXPECT_GT(last.white, 30);
  EXPECT_EQ(last.green, 0) << "no colour of an earlier text is left";
}

TEST_F(DrawingTest, StrokeAndLetterSpacingShowInThePixels) {
  UIKit::GTextField* field = Text("HIH");
  Counts bare = Count(Frame());
  EXPECT_EQ(bare.green, 0);

  UIKit::TextFormat f = field->textFormat();
  f.strokeWidth = 2;
  f.strokeColor = Engine::Color::green();
  field->SetTextFormat(f);
  Counts stroked = Count(Frame());
  EXPECT_GT(stroked.green, 30);
  EXPECT_GT(stroked.white, 10);

  f.strokeWidth = 0;
  f.letterSpacing = 10;
  field->SetTextFormat(f);
  Counts spaced = Count(Frame());
  // Three letters have two gaps, 2 * 10 = 20; spacing after the last letter would light no pixel.
  EXPECT_NEAR(spaced.right - spaced.left, bare.right - bare.left + 20, 1);  // between three characters
}

TEST_F(DrawingTest, ImagesOfOneAtlasBatchIntoOneDraw) {
  UIKit::GComponent* form = DotForm();
  for (int i = 0; i < 40; ++i) {
    GObject* dot = UIKit::UIPackage::CreateObjectFromURL("ui://B/dot");
    // Dots 4 wide stand 6 apart, so none overlap, and the last covers columns 234 to 237, inside
    // the 240.
    dot->SetPosition(static_cast<float>(i * 6), 10);
    form->AddChild(dot);
  }
  UIKit::StageRenderer* renderer = UIKit::Stage::inst().renderer();
  Counts batched = Count(Frame());
  EXPECT_EQ(renderer->drawCount(), 1);
  EXPECT_EQ(batched.white, 40 * 16);
  renderer->batching = false;
  Counts separate = Count(Frame());
  EXPECT_EQ(renderer->drawCount(), 40);
  EXPECT_EQ(separate.white, batched.white);
}

TEST_F(DrawingTest, ABatchingComponentDrawsKindsTogetherUnlessTheyOverlap) {
  UIKit::GComponent* form = DotForm();
  auto dot = [&](float x) {
    GObject* d = UIKit::UIPackage::CreateObjectFromURL("ui://B/dot");
    d->SetPosition(x, 10);
    form->AddChild(d);
    return d;
  };
  dot(0);
  UIKit::GTextField* label = Text("A");
  // Text put the label on the root; this moves it into the form between the two dots, so the order
  // is image, text, image.
  form->AddChild(label);
  label->SetPosition(60, 4);
  GObject* last = dot(200);
  UIKit::StageRenderer* renderer = UIKit::Stage::inst().renderer();
  Counts apart = Count(Frame());
  EXPECT_EQ(renderer->drawCount(), 3) << "without batching the text parts the two pictures";
  form->drawCallBatching = true;
  Counts batched = Count(Frame());
  // The label does not reach the dot at 200, so that dot can join the first: one draw for the
  // images, one for the text.
  EXPECT_EQ(renderer->drawCount(), 2);
  EXPECT_EQ(batched.white, apart.white);
  last->SetPosition(62, 10);  // now under the text: it must stay drawn after it
  Frame();
  // Joined with the first dot it would be drawn below the letter, so the count goes back to 3.
  EXPECT_EQ(renderer->drawCount(), 3);
}

TEST_F(DrawingTest, NineSliceCornersKeepTheirSizeAndTheMiddleStretches) {
  Add(R"({"package": "N", "id": "n", "atlases": [{"id": "a", "file": "N_atlas0.png"}],
          "items": [{"id": "i", "name": "frame", "type": "image", "atlas": "a", "rect": [0, 0, 6, 6], "scale9": [2, 2, 2, 2]}]})",
      "N");
  Engine::Texture2D& atlas = *atlases_.back();
  // Point filtering keeps the texels pure, so the stretched middle does not blend with the border
  // and a pixel reads as plain red or green.
  atlas.SetFilterMode(Engine::FilterMode::Point);
  // The rect counts from the atlas's top but SetPixel from the bottom, so its rows 0 to 5 are y 63
  // down to 58.
  for (int y = 58; y < 64; ++y)
    for (int x = 0; x < 6; ++x) {
      int top = 63 - y;  // the atlas's rows from its top
      bool border = x < 2 || x >= 4 || top < 2 || top >= 4;
      atlas.SetPixel(x, y, border ? Engine::Color::red() : Engine::Color::green());
    }
  atlas.Apply();
  GObject* frame = UIKit::UIPackage::CreateObjectFromURL("ui://N/frame");
  frame->SetPosition(10, 10);
  frame->SetSize(30, 12);
  UIKit::GRoot::inst().AddChild(frame);
  std::vector<std::uint8_t> px = Frame();
  // Stage y runs down and the read-back runs up: stage row 16 is buffer row 60 - 1 - 16 = 43.
  auto at = [&](int x, int stageY) { return &px[(static_cast<std::size_t>(kHeight - 1 - stageY) * kWidth + x) * 4]; };
  std::string row;
  for (int x = 9; x <= 40; ++x) {
    const std::uint8_t* p = at(x, 16);
    row += p[0] > 200 ? 'r' : p[1] > 200 ? 'g' : '.';
  }
  // 30 wide less two 2-pixel corners leaves 26 green, with one black pixel scanned on either side.
  EXPECT_EQ(row, "." + std::string(2, 'r') + std::string(26, 'g') + std::string(2, 'r') + ".");
  std::string column;
  for (int y = 9; y <= 22; ++y) column += at(20, y)[0] > 200 ? 'r' : at(20, y)[1] > 200 ? 'g' : '.';
  EXPECT_EQ(column, ".rr" + std::string(8, 'g') + "rr.");
}

TEST_F(DrawingTest, APackagesBitmapFontDrawsTextsThatNameItsUrl) {
  std::unique_ptr<Engine::BitmapFont> font = Engine::BitmapFont::Parse(R"({"atlas": "digits.png", "size": 10,
      "lineHeight": 12, "ascent": 10,
      "glyphs": [{"char": "1", "x": 0, "y": 0, "width": 6, "height": 10, "bearingY": 10, "advance": 8}]})",
                                                                       "digits.json");
  auto atlas = std::make_unique<Engine::Texture2D>(8, 10);
  atlas->SetPixels(std::vector<Engine::Color>(80, Engine::Color::blue()));
  atlas->Apply();
  font->SetAtlas(std::move(atlas), "digits.png");
  std::string description = R"({"package": "F", "id": "f", "items": [{"id": "d", "name": "digits", "type": "font", "file": "digits.json"}]})";
  // The loader is asked for the file's name and extension apart and hands out a plain pointer. The
  // local unique_ptr still owns the font, so the package is removed before this function ends.
  UIKit::UIPackage::AddPackage(Reflect::Bytes(description.begin(), description.end()), "F",
                               [&](const std::string& name, const std::string& ext) -> Engine::Object* {
                                 return name == "digits" && ext == ".json" ? font.get() : nullptr;
                               });
  EXPECT_EQ(UIKit::FontManager::FindFont("ui://F/digits"), font.get());
  UIKit::GTextField* field = Text("111");
  UIKit::TextFormat f = field->textFormat();
  f.font = "ui://F/digits";
  // With size 0 the glyph is expected at its own 6 x 10 pixels, so three give 180 blue ones.
  f.size = 0;
  field->SetTextFormat(f);
  std::vector<std::uint8_t> px = Frame();
  int blue = 0;
  for (std::size_t i = 0; i < px.size(); i += 4) blue += px[i + 2] > 200 && px[i] < 40 && px[i + 1] < 40;
  EXPECT_EQ(blue, 3 * 6 * 10);
  EXPECT_FLOAT_EQ(field->width(), 24);  // three advances
  UIKit::UIPackage::RemovePackage("F");
  EXPECT_EQ(UIKit::FontManager::FindFont("ui://F/digits"), nullptr);
}

TEST_F(DrawingTest, AWrappedEngineObjectIsDrawnWhereItsGraphIs) {
  auto texture = std::make_unique<Engine::Texture2D>(1, 1);
  texture->SetPixels({Engine::Color::green()});
  texture->Apply();
  auto* go = new Engine::GameObject("model");
  auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
  sprite->SetSprite(texture.get());
  sprite->SetPixelsPerUnit(0.05f);  // one texel: 20 world units, 20 UI units
  go->transform()->SetPosition({500, 500, 0});  // far off the scene's cameras; the wrapper places it
  auto* graph = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  graph->SetPosition(100, 10);
  graph->SetSize(40, 40);
  graph->SetNativeObject(new UIKit::GoWrapper(go));
  UIKit::GRoot::inst().AddChild(graph);
  Counts c = Count(Frame());
  // The 20-unit sprite sits in the middle of the 40-unit graph: 100 + (40 - 20) / 2 = 110, through
  // 129.
  EXPECT_EQ(c.green, 20 * 20);
  EXPECT_EQ(c.left, 110);
  EXPECT_EQ(c.right, 129);
  graph->displayObject()->SetWrapTarget(nullptr);
  EXPECT_EQ(Count(Frame()).green, 0);
}

}  // namespace
