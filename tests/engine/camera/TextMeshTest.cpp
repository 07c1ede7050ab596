/*
 * Draws text in the world through an orthographic camera and checks the lit texels against the
 * font's own measurements. The camera maps one world unit to one texel, so sizes from BoxOf()
 * compare directly with the rectangle from LitBounds(). Most checks allow a texel or more of
 * slack, since the ink of a glyph does not fill its layout box exactly. Further tests cover mesh
 * rebuilding, outlines, visibility and loading from scene text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DynamicFont.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMesh.h"

namespace {

using Engine::Camera;
using Engine::Color;
using Engine::GameObject;
using Engine::Rect;
using Engine::TextAnchor;
using Engine::TextMesh;
using Engine::Vector2;
using Engine::Vector3;

// The render target, the read back and the index arithmetic in Picture share these sizes and must
// agree.
constexpr int kWidth = 128;
constexpr int kHeight = 64;

// The screen's texels, bottom row first.
struct Picture {
  // Four bytes to a texel, row after row without padding.
  std::vector<std::uint8_t> rgba;

  // Texel (3, 2) starts at byte (2 * 128 + 3) * 4 = 1036. The position is not checked, so it must
  // lie on the screen.
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4]; }
  // The threshold leaves out faint texels, such as the soft edges of glyphs, so bounds cover the
  // clearly drawn part.
  bool Lit(int x, int y) const { return At(x, y)[0] > 64 || At(x, y)[1] > 64 || At(x, y)[2] > 64; }
  // The smallest rectangle holding every lit texel; empty when none is.
  Rect LitBounds() const {
    // The limits start inside out, so the first lit texel sets all four; x1 stays -1 when nothing
    // is lit.
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Lit(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return {};
    // Both ends are lit texels and count, hence the 1: columns 5 to 7 make a width of 3.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
  }
};

class TextMeshTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::GraphicsDevice::Start(kWidth, kHeight);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("text mesh test");
    font_ = std::make_unique<Engine::DynamicFont>(Engine::Font::kDefaultPath, 16);
    // One world unit to a pixel, the origin on the screen's centre texel corner.
    auto* object = new GameObject("camera");
    object->transform()->SetPosition({0, 0, -10});
    camera_ = object->AddComponent<Camera>();
    camera_->orthographic = true;
    // Half the view's height, so 64 units fill the 64 rows and x runs from -64 to 64.
    camera_->orthographicSize = kHeight / 2.0f;
    camera_->backgroundColor = Color::black();
    camera_->nearClipPlane = 0.1f;
    camera_->farClipPlane = 100;
  }
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    // The texts hold a bare pointer to the font, so it outlives the scene, and it is freed while
    // the graphics device still runs.
    font_.reset();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  // The scene owns the new object, so the returned pointer is good until the scene is unloaded.
  TextMesh* MakeText(const std::string& text, int fontSize, TextAnchor anchor, const Vector3& position = Vector3(0)) {
    auto* object = new GameObject("text");
    object->transform()->SetPosition(position);
    auto* mesh = object->AddComponent<TextMesh>();
    mesh->SetFont(font_.get());
    mesh->SetText(text);
    mesh->SetFontSize(fontSize);
    mesh->SetAnchor(anchor);
    // At 1, a pixel of font size is one world unit and, under this camera, one texel.
    mesh->SetCharacterSize(1);
    return mesh;
  }

  Picture Render() {
    Camera::RenderAll();
    return {Engine::Render::RenderDevice::ReadPixels(0, 0, kWidth, kHeight)};
  }

  // The style keeps its defaults apart from the size, so this matches texts that leave other
  // layout settings alone.
  Vector2 BoxOf(const std::string& text, int fontSize) {
    Engine::TextStyle style;
    style.fontSize = fontSize;
    return font_->Measure(text, style);
  }

  std::unique_ptr<Engine::DynamicFont> font_;
  Camera* camera_ = nullptr;
};

TEST_F(TextMeshTest, ItsGlyphsLightPixelsFromTheProjectedAnchorAndWidenWithTheFontSize) {
  TextMesh* text = MakeText("123", 12, TextAnchor::UpperLeft);
  // The origin lands in the middle of the screen, at about (64, 32).
  Vector3 anchor = camera_->WorldToScreenPoint(Vector3(0));
  ASSERT_NEAR(anchor.x, kWidth / 2.0f, 0.01f);
  Rect small = Render().LitBounds();
  ASSERT_GT(small.width, 0) << "nothing drawn";
  // Upper left: the text runs right of and down from the anchor, starting near it.
  EXPECT_GE(small.xMin(), anchor.x - 1);
  EXPECT_LE(small.xMin(), anchor.x + 4);
  EXPECT_LE(small.yMax(), anchor.y + 1);
  // Screen y grows upwards, so the top of the ink may sit below the anchor, but by no more than
  // the height of the box.
  EXPECT_GE(small.yMax(), anchor.y - BoxOf("123", 12).y);

  text->SetFontSize(24);
  Rect large = Render().LitBounds();
  // Twice the font size should give about twice the extent; 1.6 leaves room for rounding and for
  // glyph shapes that differ between sizes.
  EXPECT_GT(large.width, small.width * 1.6f);
  EXPECT_GT(large.height, small.height * 1.6f);

  // A world unit is characterSize pixels of font size.
  text->SetFontSize(12);
  text->SetCharacterSize(2);
  Rect doubled = Render().LitBounds();
  // Font size 12 at character size 2 is as wide as 24 at 1, apart from a few texels of rounding.
  EXPECT_NEAR(doubled.width, small.width * 2, 3);
}

TEST_F(TextMeshTest, EachAnchorPutsItsPointOfTheBoxOnTheObject) {
  // Off centre on purpose of the check: it projects to about (60, 34), so a text placed about the
  // screen's middle would not pass as placed about its object.
  const Vector3 at{-4, 2, 0};
  Vector2 box = BoxOf("123", 20);
  Vector3 screen = camera_->WorldToScreenPoint(at);
  struct Case {
    TextAnchor anchor;
    float column;  // of the box left of the object, as a fraction of its width
    float row;     // of the box above the object, as a fraction of its height
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 0.5f, 0},
                        {TextAnchor::UpperRight, 1, 0},     {TextAnchor::MiddleLeft, 0, 0.5f},
                        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                        {TextAnchor::LowerLeft, 0, 1},      {TextAnchor::LowerCenter, 0.5f, 1},
                        {TextAnchor::LowerRight, 1, 1}};
  TextMesh* text = MakeText("123", 20, TextAnchor::UpperLeft, at);
  for (const Case& c : cases) {
    text->SetAnchor(c.anchor);
    Rect lit = Render().LitBounds();
    SCOPED_TRACE(static_cast<int>(c.anchor));
    // For a box of 30 by 24, MiddleRight gives left 60 - 30 = 30 and top 34 + 12 = 46. The row is
    // added because y grows upwards.
    float left = screen.x - box.x * c.column, top = screen.y + box.y * c.row;
    // Comes before the edge checks, because they only ask that the ink stays inside the box, which
    // a cut text could also satisfy.
    ASSERT_GT(lit.width, box.x / 2) << "the text is missing or cut";
    EXPECT_GE(lit.xMin(), left - 1.5f);
    EXPECT_LE(lit.xMax(), left + box.x + 1.5f);
    EXPECT_LE(lit.yMax(), top + 1.5f);
    EXPECT_GE(lit.yMin(), top - box.y - 1.5f);
    if (c.anchor == TextAnchor::MiddleCenter) {
      // Just x is compared: the ink of digits need not sit halfway up a box that also has room for
      // other letters.
      EXPECT_NEAR(lit.center().x, screen.x, 1.5f) << "centred on the object";
    }
  }
}

TEST_F(TextMeshTest, ItDrawsInItsColourAndMakesItsMeshesOnlyWhenTheTextOrStyleChanged) {
  TextMesh* text = MakeText("8", 24, TextAnchor::MiddleCenter);
  text->SetColor(Color::green());
  Picture picture = Render();
  Rect lit = picture.LitBounds();
  ASSERT_GT(lit.width, 0);
  // A soft edge of green on black has no red or blue, so it still counts as green; a lit texel
  // with a tint of another colour goes to the other count.
  int green = 0, other = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!picture.Lit(x, y)) continue;
      const std::uint8_t* p = picture.At(x, y);
      (p[1] > 64 && p[0] < 16 && p[2] < 16 ? green : other) += 1;
    }
  EXPECT_GT(green, 10);
  EXPECT_EQ(other, 0);

  // The first rendering has already built the meshes, so later counts are compared with this one.
  int built = text->buildCount();
  Render();
  text->SetText("8");
  // Setting an equal text, the scale or the outline's colour leaves the glyph meshes as they are;
  // the new text and the new anchor further down cost one build each.
  text->SetCharacterSize(1.5f);
  text->SetOutlineColor(Color::red());
  Render();
  EXPECT_EQ(text->buildCount(), built) << "nothing the meshes hold changed";
  text->SetText("88");
  Render();
  EXPECT_EQ(text->buildCount(), built + 1);
  text->SetAnchor(TextAnchor::LowerLeft);
  Render();
  EXPECT_EQ(text->buildCount(), built + 2);
}

TEST_F(TextMeshTest, AnOutlineLightsPixelsAroundTheGlyphsInItsColour) {
  TextMesh* text = MakeText("1", 24, TextAnchor::MiddleCenter);
  Rect plain = Render().LitBounds();
  text->SetOutlineWidth(2);
  text->SetOutlineColor(Color::red());
  Picture picture = Render();
  Rect outlined = picture.LitBounds();
  // An outline of 2 on both sides would add about 4 texels; 3 allows for its soft edge.
  EXPECT_GE(outlined.width, plain.width + 3);
  int red = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) red += picture.At(x, y)[0] > 128 && picture.At(x, y)[1] < 64 ? 1 : 0;
  EXPECT_GT(red, 10);
  EXPECT_THROW(text->SetOutlineWidth(-1), std::invalid_argument);
  EXPECT_THROW(text->SetCharacterSize(0), std::invalid_argument);
  EXPECT_THROW(text->SetFontSize(-2), std::invalid_argument);
}

TEST_F(TextMeshTest, ATextOutsideTheViewIsNeitherDrawnNorVisibleAndAnEmptyOneDrawsNothing) {
  // The view ends at x 64, so a text centred on 200 lies wholly outside.
  TextMesh* text = MakeText("123", 16, TextAnchor::MiddleCenter, {200, 0, 0});
  EXPECT_EQ(Render().LitBounds().width, 0);
  EXPECT_FALSE(text->isVisible());
  text->transform()->SetPosition({0, 0, 0});
  EXPECT_GT(Render().LitBounds().width, 0);
  EXPECT_TRUE(text->isVisible());
  text->SetText("");
  // LitBounds() gives an empty rectangle when no texel is lit, so width 0 means a black screen.
  EXPECT_EQ(Render().LitBounds().width, 0);
}

TEST_F(TextMeshTest, ATemplateAddsItByTypeNameWithItsFields) {
  // Enums are given by name and colours as four numbers from 0 to 1.
  Engine::SceneManager::LoadSceneFromText(R"({"objects": [
      {"name": "Damage", "components": [{"type": "Engine.TextMesh", "fields": {
          "text": "42", "fontSize": 20, "anchor": "MiddleCenter", "alignment": "Center", "characterSize": 1,
          "color": [0, 1, 0, 1], "outlineWidth": 1, "outlineColor": [1, 0, 0, 1]}}]}]})",
                                          "Text.unity");
  auto* text = GameObject::Find("Damage")->GetComponent<TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "42");
  EXPECT_EQ(text->fontSize(), 20);
  EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
  EXPECT_EQ(text->alignment(), Engine::TextAlignment::Center);
  EXPECT_EQ(text->characterSize(), 1);
  EXPECT_EQ(text->color(), Color::green());
  EXPECT_EQ(text->outlineWidth(), 1);
  EXPECT_EQ(text->outlineColor(), Color::red());
  // The template names no font, and the getter reports that as null instead of naming a fallback.
  EXPECT_EQ(text->font(), nullptr);
}

}  // namespace
