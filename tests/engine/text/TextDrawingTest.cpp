/*
 * Draws text into the fixture's render texture and judges the result by its texels. The expected
 * places come from measuring or laying out the same text with the same font and style, so the
 * tests check that layout and painter agree, not that they match a stored picture. Tests that draw
 * more than once clear the target in between, because the lit bounds would otherwise cover both
 * drawings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"
#include "engine/text/TextFixture.h"

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::TextLayout;
using Engine::TextPainter;
using Engine::TextStyle;
using Engine::Vector2;

const std::string kHello = "Hello 你好";
// The y axis points up, so the text's top edge lies 4 texels under the top of the target, at 48 -
// 4 = 44.
const Vector2 kTopLeft{4, TextFixture::kHeight - 4};

// White faces and a red outline differ in green and blue, which lets a test count the two apart.
TextStyle outlined(float letterSpacing = 0) {
  TextStyle style;
  style.color = Color::white();
  style.outlineWidth = 2;
  style.outlineColor = Color::red();
  style.letterSpacing = letterSpacing;
  return style;
}

class TextDrawingTest : public TextFixture {};

TEST_F(TextDrawingTest, HelloWithAnOutlineLightsEachGlyphBoxAndNothingElse) {
  auto font = DefaultFont();
  TextStyle style = outlined();
  TextPainter::DrawText(target_.get(), font.get(), kHello, kTopLeft, style);
  Picture picture = Read();

  TextLayout layout = TextLayout::Build(*font, kHello, style);
  std::vector<Rect> boxes;
  for (const TextLayout::Placed& p : layout.glyphs()) {
    // A negative page marks a glyph with nothing to draw, here the space.
    if (p.glyph.page < 0) continue;
    Rect box = p.glyph.box;
    // A glyph's box is relative to its pen and the pen to the text's top left corner, so both are
    // added to reach target texels.
    box.x += kTopLeft.x + p.pen.x;
    box.y += kTopLeft.y + p.pen.y;
    boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), 7u);  // every character but the space
  int faces = 0, outlines = 0;
  std::vector<int> litIn(boxes.size(), 0), texelsIn(boxes.size(), 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Texel x covers x to x + 1, so its centre is the fair point to test against a box with
      // fractional edges.
      Vector2 centre{x + 0.5f, y + 0.5f};
      bool inside = false;
      for (std::size_t b = 0; b < boxes.size(); ++b) {
        // The search goes on after a match because neighbouring boxes can overlap through their
        // outlines, and a shared texel counts for each.
        if (!boxes[b].Contains(centre)) continue;
        inside = true;
        ++texelsIn[b];
        litIn[b] += picture.Lit(x, y) ? 1 : 0;
      }
      if (!inside) {
        EXPECT_FALSE(picture.Lit(x, y)) << "lit outside every glyph box at " << x << "," << y;
      }
      const std::uint8_t* p = picture.At(x, y);
      // The thresholds pass over the blended texels at the edges, so only clear white and clear
      // red are counted.
      faces += p[0] > 220 && p[1] > 220 && p[2] > 220;
      outlines += p[0] > 220 && p[1] < 40 && p[2] < 40;
    }
  // More than a quarter of each box must be lit; this catches a glyph that is missing although its
  // neighbours were drawn.
  for (std::size_t b = 0; b < boxes.size(); ++b)
    EXPECT_GT(litIn[b] * 4, texelsIn[b]) << "glyph " << b << " lights " << litIn[b] << " of " << texelsIn[b];
  EXPECT_GT(faces, 20);
  EXPECT_GT(outlines, 20);
}

TEST_F(TextDrawingTest, LetterSpacingWidensTheMeasureAndTheDrawing) {
  auto font = DefaultFont();
  Vector2 tight = font->Measure(kHello, outlined());
  Vector2 spaced = font->Measure(kHello, outlined(3));
  // Eight characters have seven gaps, so a spacing of 3 adds 21 and nothing follows the last
  // character.
  EXPECT_FLOAT_EQ(spaced.x - tight.x, 3 * 7);  // between 8 characters
  EXPECT_FLOAT_EQ(spaced.y, tight.y);

  TextPainter::DrawText(target_.get(), font.get(), kHello, kTopLeft, outlined());
  float tightDrawn = Read().LitBounds().width;
  Engine::GL::Clear(true, true, Color::black());
  TextPainter::DrawText(target_.get(), font.get(), kHello, kTopLeft, outlined(3));
  float spacedDrawn = Read().LitBounds().width;
  // Lit bounds count whole texels, hence the tolerance of 1 around the measured difference.
  EXPECT_NEAR(spacedDrawn - tightDrawn, 21, 1);
}

// The measured box holds the drawing, which reaches near each of its edges;
// the outline may stand out of it by its width.
TEST_F(TextDrawingTest, TheMeasuredBoxMatchesTheDrawnExtent) {
  auto font = DefaultFont();
  for (float outline : {0.0f, 2.0f}) {
    SCOPED_TRACE(outline);
    Engine::GL::Clear(true, true, Color::black());
    TextStyle style = outlined();
    style.outlineWidth = outline;
    Vector2 size = TextPainter::DrawText(target_.get(), font.get(), "Hello", kTopLeft, style);
    EXPECT_EQ(size, font->Measure("Hello", style));
    Rect lit = Read().LitBounds();
    // One texel is allowed for soft edges, plus the outline, which the measured size leaves out.
    float slack = outline + 1;
    EXPECT_GE(lit.xMin(), kTopLeft.x - slack);
    EXPECT_LE(lit.xMin(), kTopLeft.x + 3 + slack);
    EXPECT_LE(lit.xMax(), kTopLeft.x + size.x + slack);
    EXPECT_GE(lit.xMax(), kTopLeft.x + size.x - 3 - slack);
    EXPECT_LE(lit.yMax(), kTopLeft.y + slack);
    EXPECT_GE(lit.yMin(), kTopLeft.y - size.y - slack);
    // "Hello" has no descender: the ink stands on the baseline.
    float baseline = kTopLeft.y - font->Ascent(16);
    // The outline also grows downwards, so the lowest ink moves below the baseline by its width.
    EXPECT_NEAR(lit.yMin(), baseline - outline, 1.5f);
  }
}

TEST_F(TextDrawingTest, AWrappedTextDrawsItsSecondLineBelowTheFirst) {
  auto font = DefaultFont();
  TextStyle style;
  // One Hello fits with a unit to spare against rounding, two do not, so the break falls at the
  // space.
  style.wrapWidth = font->Measure("Hello", style).x + 1;
  Vector2 size = TextPainter::DrawText(target_.get(), font.get(), "Hello Hello", kTopLeft, style);
  float line = font->LineHeight(16);
  EXPECT_FLOAT_EQ(size.y, 2 * line);
  Rect lit = Read().LitBounds();
  EXPECT_LT(lit.yMin(), kTopLeft.y - line);  // the second line's ink
  EXPECT_LE(lit.xMax(), kTopLeft.x + style.wrapWidth + 1);
}

TEST_F(TextDrawingTest, GlyphsOnALaterAtlasPageStillDraw) {
  // Twelve different characters at nine to a page leave three for the second page.
  auto font = DefaultFont(16, 64);  // nine glyphs fill a page
  std::string text = "天地人日月山水火木金土田";
  TextStyle style;
  // Wrapping at 160 - 8 = 152 keeps the row of glyphs inside the target, with 4 texels free on
  // either side.
  style.wrapWidth = kWidth - 8;
  TextPainter::DrawText(target_.get(), font.get(), text, kTopLeft, style);
  ASSERT_EQ(font->pageCount(), 2);
  Picture picture = Read();
  int onSecondPage = 0;
  TextLayout layout = TextLayout::Build(*font, text, style);
  for (const TextLayout::Placed& p : layout.glyphs()) {
    if (p.glyph.page != 1) continue;
    ++onSecondPage;
    Rect box = p.glyph.box;
    int lit = 0, texels = 0;
    // Here the texel centre is moved back into the glyph's own coordinates instead of moving the
    // box out to the target.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (box.Contains({x + 0.5f - kTopLeft.x - p.pen.x, y + 0.5f - kTopLeft.y - p.pen.y})) {
          ++texels;
          lit += picture.Lit(x, y);
        }
    EXPECT_GT(lit * 4, texels) << "at pen " << p.pen.x << "," << p.pen.y;
  }
  // Without this the loop could skip every glyph and the test would pass having checked nothing.
  EXPECT_GT(onSecondPage, 0);
}

}  // namespace
