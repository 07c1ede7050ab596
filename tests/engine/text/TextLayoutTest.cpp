/*
 * Checks where text is broken into lines and where each glyph's pen is placed, without drawing
 * anything. Wrap widths and expected positions are measured with the same font the layout uses, so
 * the tests do not depend on the letter widths of a particular font. The later tests ask the font
 * for glyphs directly, to see which sizes and outlines share an entry, and try to open a font that
 * does not exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/text/DynamicFont.h"
#include "engine/text/TextLayout.h"

namespace {

using Engine::DynamicFont;
using Engine::TextAlignment;
using Engine::TextLayout;
using Engine::TextStyle;

// Layout needs no device: glyphs are rasterised into the atlas's memory.
class TextLayoutTest : public testing::Test {
 protected:
  // Measures with the default style, which has no wrapping, so the result is the natural width of
  // the text.
  float Width(const std::string& text) { return font_.Measure(text, TextStyle{}).x; }

  DynamicFont font_{Engine::Font::kDefaultPath, 16};
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesBetweenCjkCharactersAndInsideWordsTooWide) {
  struct Case {
    std::string text;
    std::string wrapTo;  // the wrap width is this text's width; empty: no wrapping
    int lines;
  };
  // The line count follows from what fits: at the width of "aaa bbb" the third word moves down,
  // giving 2 lines, and at the width of "aaa" each word stands alone, giving 3. A newline at the
  // end still opens an empty line, so "a\n" has 2.
  const Case cases[] = {
      {"aaa bbb ccc", "aaa bbb", 2},
      {"aaa bbb ccc", "aaa", 3},
      {"aaa    bbb", "aaa", 2},  // the spaces a wrap falls on go
      {"abcdefgh", "abcd", 2},
      {"你好世界", "你好", 2},
      {"ab你好世界", "ab你好", 2},
      {"aaa bbb ccc", "", 1},
      {"a\nb", "", 2},
      {"a\n", "", 2},
      {"a\n\nb", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " wrapped to " + c.wrapTo);
    TextStyle style;
    // Without a wrap text the width keeps its default, which means no limit, and the width check
    // below is skipped.
    if (!c.wrapTo.empty()) style.wrapWidth = Width(c.wrapTo);
    TextLayout layout = TextLayout::Build(font_, c.text, style);
    EXPECT_EQ(layout.lineCount(), c.lines);
    EXPECT_FLOAT_EQ(layout.size().y, c.lines * font_.LineHeight(16));
    if (style.wrapWidth > 0) {
      EXPECT_LE(layout.size().x, style.wrapWidth);
    }
    std::set<float> baselines;
    for (const TextLayout::Placed& p : layout.glyphs()) {
      baselines.insert(p.pen.y);
      EXPECT_GE(p.pen.x, 0);
      // The small allowance covers rounding in the summed advances.
      EXPECT_LE(p.pen.x + p.glyph.advance, layout.size().x + 0.001f);
    }
    // There may be fewer baselines than lines, since an empty line places no glyph: "a\n\nb" has 3
    // lines but 2 baselines.
    EXPECT_LE(baselines.size(), static_cast<std::size_t>(c.lines));
  }
}

TEST_F(TextLayoutTest, OneLayoutRebuiltOverManyTextsGivesWhatFreshOnesGive) {
  struct Case {
    std::string text;
    std::string wrapTo;
    TextAlignment align;
  };
  // Longer texts before shorter ones: nothing of an earlier build may remain.
  const Case cases[] = {
      {"aaa bbb ccc\n你好世界 dd", "aaa bbb", TextAlignment::Center},
      {"-1234", "", TextAlignment::Right},
      {"", "", TextAlignment::Left},
      {"a\n\nb  ", "", TextAlignment::Center},
      {"aaa    bbb", "aaa", TextAlignment::Left},
      {"x", "", TextAlignment::Left},
  };
  TextLayout reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.alignment = c.align;
    if (!c.wrapTo.empty()) style.wrapWidth = Width(c.wrapTo);
    // The same object is rebuilt for every case while the one beside it starts empty, so leftover
    // glyphs, lines or sizes show as a difference.
    reused.Rebuild(font_, c.text, style);
    const TextLayout fresh = TextLayout::Build(font_, c.text, style);
    EXPECT_EQ(reused.lineCount(), fresh.lineCount());
    EXPECT_EQ(reused.size(), fresh.size());
    // This must stop the test on a mismatch, because the loop indexes both lists by the fresh
    // one's length.
    ASSERT_EQ(reused.glyphs().size(), fresh.glyphs().size());
    for (std::size_t i = 0; i < fresh.glyphs().size(); ++i) {
      const TextLayout::Placed &a = reused.glyphs()[i], &b = fresh.glyphs()[i];
      EXPECT_EQ(a.pen, b.pen) << i;
      EXPECT_EQ(a.glyph.uv, b.glyph.uv) << i;
      EXPECT_EQ(a.glyph.advance, b.glyph.advance) << i;
    }
  }
}

TEST_F(TextLayoutTest, AWrappedLineStartsAtTheBoxEdgeWithoutTheSpace) {
  TextStyle style;
  style.wrapWidth = Width("aaa");
  TextLayout layout = TextLayout::Build(font_, "aaa bbb", style);
  // Three letters on each line make six; the space at the break is not placed at all. Index 3 is
  // therefore the first b.
  ASSERT_EQ(layout.glyphs().size(), 6u);
  EXPECT_FLOAT_EQ(layout.glyphs()[3].pen.x, 0);
  // The y axis points up, so a lower line has a smaller pen y.
  EXPECT_LT(layout.glyphs()[3].pen.y, layout.glyphs()[2].pen.y);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineInTheBox) {
  float wide = Width("aaa"), narrow = Width("a");
  struct Case {
    TextAlignment alignment;
    float wrapWidth;
    float narrowStart;
  };
  // With wrap width 0 the box is as wide as the longest line, so a right-aligned "a" starts at
  // wide - narrow. A wrap width of 100 replaces that box even when no line needs breaking.
  const Case cases[] = {
      {TextAlignment::Left, 0, 0},
      {TextAlignment::Center, 0, (wide - narrow) / 2},
      {TextAlignment::Right, 0, wide - narrow},
      {TextAlignment::Right, 100, 100 - narrow},  // a wrap width is the box
      {TextAlignment::Center, 100, (100 - narrow) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    TextStyle style;
    style.alignment = c.alignment;
    style.wrapWidth = c.wrapWidth;
    TextLayout layout = TextLayout::Build(font_, "aaa\na", style);
    ASSERT_EQ(layout.glyphs().size(), 4u);
    // The newline places no glyph, so index 3 is the single letter of the second line.
    EXPECT_FLOAT_EQ(layout.glyphs()[3].pen.x, c.narrowStart);
    // The size reports the widest line, not the box: it stays the same when the lines are aligned
    // within 100.
    EXPECT_FLOAT_EQ(layout.size().x, wide);
  }
}

TEST_F(TextLayoutTest, LineSpacingSpreadsBaselinesAndHeight) {
  TextStyle style;
  style.lineSpacing = 1.5f;
  TextLayout layout = TextLayout::Build(font_, "a\nb\nc", style);
  float line = font_.LineHeight(16);
  // The first line takes its plain height and each of the two that follow adds 1.5 of it, 4 line
  // heights in total. The first and last baselines are 2 * 1.5 = 3 apart.
  EXPECT_FLOAT_EQ(layout.size().y, line + 2 * 1.5f * line);
  EXPECT_FLOAT_EQ(layout.glyphs()[0].pen.y - layout.glyphs()[2].pen.y, 3 * line);
}

TEST_F(TextLayoutTest, EmptyTextTakesNoRoomAndBrokenUtf8DrawsReplacements) {
  TextLayout empty = TextLayout::Build(font_, "", TextStyle{});
  EXPECT_EQ(empty.lineCount(), 0);
  EXPECT_EQ(empty.size(), Engine::Vector2(0, 0));

  // The byte FF never occurs in UTF-8, and C3 opens a two-byte character that the end of the text
  // cuts off. Each becomes one U+FFFD, so with the "a" there are three glyphs.
  TextLayout broken = TextLayout::Build(font_, "a\xff\xc3", TextStyle{});
  ASSERT_EQ(broken.glyphs().size(), 3u);
  EXPECT_FLOAT_EQ(broken.glyphs()[1].glyph.advance, font_.Glyph(U'\uFFFD', 16, 0)->advance);
}

TEST_F(TextLayoutTest, ALargerSizeOrOutlineMakesNewGlyphsAndTheSameOnesAreShared) {
  auto small = font_.Glyph(U'你', 16, 0);
  auto large = font_.Glyph(U'你', 32, 0);
  auto outlined = font_.Glyph(U'你', 16, 2);
  ASSERT_TRUE(small && large && outlined);
  // Twice the size should give about twice the width; 1.8 leaves room for boxes rounded to whole
  // texels.
  EXPECT_GT(large->box.width, small->box.width * 1.8f);
  // An outline of 2 widens the box on both sides, 4 in all, but leaves the advance alone, so
  // outlined text keeps its letter positions.
  EXPECT_NEAR(outlined->box.width, small->box.width + 4, 1);
  EXPECT_FLOAT_EQ(outlined->advance, small->advance);
  // Equal atlas coordinates show that the second request found the glyph already stored and took
  // no new room.
  EXPECT_EQ(font_.Glyph(U'你', 16, 0)->uv, small->uv);
}

TEST(DynamicFontTest, AFileFreeTypeCannotOpenIsNamed) {
  try {
    DynamicFont font("/no/such/font.ttf", 16);
    FAIL() << "opened";
  } catch (const std::exception& e) {
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the path and the reason.
    EXPECT_EQ(std::string(e.what()).rfind("/no/such/font.ttf: not a font file FreeType can open", 0), 0u) << e.what();
  }
}

}  // namespace
