/*
 * Loads a bitmap font from a small JSON table and a PNG atlas made on the spot, draws with it and
 * reads the texels back. The other tests feed in spoiled tables and compare the error text, which
 * must lead to the file and field at fault. Faults of the table itself are tested on text alone
 * through Parse, while those that need the atlas go through Load and real files in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Texture2D.h"
#include "engine/scene/AssetFormatError.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextPainter.h"
#include "engine/text/TextFixture.h"
#include "support/TempFolder.h"

namespace {

using Engine::AssetFormatError;
using Engine::BitmapFont;
using Engine::Color;

// An 8x4 atlas: "A" is its red left half, "B" its green right half.
std::string atlasPng() {
  // All four rows are alike, so the expected colours do not depend on which row the image format
  // stores first.
  Engine::Texture2D atlas(8, 4);
  std::vector<Color> texels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) texels.push_back(x < 4 ? Color::red() : Color::green());
  atlas.SetPixels(texels);
  Reflect::Bytes png = atlas.EncodeToPNG();
  // The string is built from a range because PNG data holds zero bytes, at which a C string would
  // end.
  return std::string(png.begin(), png.end());
}

const char* kTable = R"({"atlas": "ab.png", "size": 4, "lineHeight": 6, "ascent": 5, "glyphs": [
  {"char": "A", "x": 0, "y": 0, "width": 4, "height": 4, "bearingY": 4, "advance": 5},
  {"char": "B", "x": 4, "y": 0, "width": 4, "height": 4, "bearingY": 4, "advance": 5},
  {"char": " ", "x": 0, "y": 0, "width": 0, "height": 0, "advance": 3}]})";

// Only AssetFormatError is turned into text; another exception type escapes and fails the test. A
// read that succeeds gives "no error", which matches none of the expected messages.
std::string errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const AssetFormatError& e) {
    return e.what();
  }
  return "no error";
}

class BitmapFontTest : public TextFixture {
 protected:
  TestSupport::TempFolder folder_;
};

TEST_F(BitmapFontTest, DrawsItsGlyphsInTheirAtlasColoursAtTheAskedSize) {
  // The table names its atlas by bare file name, which is looked up in the table's own folder, so
  // both files are written there, the atlas before Load needs it.
  folder_.Write("ab.png", atlasPng());
  auto font = BitmapFont::Load(folder_.Write("ab.json", kTable));
  Engine::TextStyle style;
  style.fontSize = 8;  // twice the font's own
  Engine::Vector2 topLeft{10, 40};
  Engine::Vector2 size = Engine::TextPainter::DrawText(target_.get(), font.get(), "A B", topLeft, style);
  // The advances 5 + 3 + 5 = 13 and the line height 6 are doubled, since size 8 is asked of a font
  // made at 4: 26 by 12.
  EXPECT_EQ(size, Engine::Vector2(26, 12));
  Picture picture = Read();
  // Baseline at 40 - 2 * 5; "A" spans x 10..18, the space moves 6, "B" spans 26..34.
  auto at = [&](int x, int y) { return std::vector<std::uint8_t>(picture.At(x, y), picture.At(x, y) + 4); };
  EXPECT_EQ(at(11, 31), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(at(16, 37), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(at(28, 33), (std::vector<std::uint8_t>{0, 255, 0, 255}));
  // This texel lies in the gap left by the space and keeps the black of the cleared target.
  EXPECT_EQ(at(22, 33), (std::vector<std::uint8_t>{0, 0, 0, 255}));
  // The lit area runs from x 10 to 34 and from the baseline at 30 to 38. It is 2 narrower than the
  // measured width because the last advance reaches past the glyph.
  EXPECT_EQ(picture.LitBounds(), (Engine::Rect{10, 30, 24, 8}));
}

TEST_F(BitmapFontTest, ABadTableIsRefusedNamingTheFileAndTheField) {
  // The default head is valid, so a case that passes only glyphs can fail only through them, and a
  // case with its own head uses a sound glyph.
  auto table = [](const std::string& glyphs, const std::string& head = R"("atlas": "a.png", "size": 4, "lineHeight": 6, "ascent": 5)") {
    return "{" + head + ", \"glyphs\": [" + glyphs + "]}";
  };
  const std::string a = R"({"char": "A", "x": 0, "y": 0, "width": 4, "height": 4, "advance": 5})";
  struct Case {
    std::string text;
    std::string error;
  };
  // Each expected error is a beginning, not the whole message, so a case can stop where the exact
  // wording does not matter.
  const Case cases[] = {
      {"{\"atlas\": ", "bad.json: "},
      {R"({"atlas": "a.png", "size": 4, "lineHeight": 6, "ascent": 5})", "bad.json: glyphs: missing"},
      {table(""), "bad.json: glyphs: a bitmap font needs at least one glyph"},
      {table(a + "," + a), "bad.json: glyphs[1].char: \"A\" is listed twice"},
      {table(R"({"char": "AB", "x": 0, "y": 0, "width": 4, "height": 4, "advance": 5})"),
       "bad.json: glyphs[0].char: one character of UTF-8 expected"},
      {table(R"({"char": "A", "x": 0, "y": 0, "width": -1, "height": 4, "advance": 5})"),
       "bad.json: glyphs[0].width: -1 is not in 0..8192"},
      {table(R"({"char": "A", "x": 0, "y": 0, "width": 4, "height": 4})"), "bad.json: glyphs[0].advance: missing"},
      {table(R"({"char": "A", "x": 0, "y": 0, "width": 4, "height": 4, "advance": 5, "colour": 1})"),
       "bad.json: glyphs[0].colour: unknown field"},
      {table(a, R"("atlas": "../a.png", "size": 4, "lineHeight": 6, "ascent": 5)"), "bad.json: atlas: \"../a.png\" cannot name a file"},
      {table(a, R"("atlas": "a.png", "size": 0, "lineHeight": 6, "ascent": 5)"), "bad.json: size: 0 is not in 1..1024"},
      {table(a, R"("atlas": "a.png", "size": 4, "lineHeight": 6, "ascent": 7)"), "bad.json: ascent: "},
      // A NUL in an unknown field's name cuts the error's text short; it is still reported, not a crash.
      {table(a, R"("atlas": "a.png", "size": 4, "line\u0000Height": 6, "ascent": 5)"), "bad.json: line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error = errorOf([&] { BitmapFont::Parse(c.text, "bad.json"); });
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
  // The same helpers with nothing spoiled must parse, or the errors above could come from the
  // helpers. No a.png exists, so parsing does not open the atlas.
  EXPECT_NE(BitmapFont::Parse(table(a), "good.json"), nullptr);
}

TEST_F(BitmapFontTest, AGlyphOutsideItsAtlasOrAMissingAtlasIsRefused) {
  folder_.Write("ab.png", atlasPng());
  // The glyph starts at x = 6 and is 4 wide, so it would end at 10 in an atlas 8 wide. U+0042 in
  // the message is its letter B.
  std::string outside = folder_.Write("outside.json", R"({"atlas": "ab.png", "size": 4, "lineHeight": 6, "ascent": 5,
    "glyphs": [{"char": "B", "x": 6, "y": 0, "width": 4, "height": 4, "advance": 5}]})");
  EXPECT_EQ(errorOf([&] { BitmapFont::Load(outside); }), outside + ": glyphs: U+0042 lies outside the atlas of 8x4");

  std::string lost = folder_.Write("lost.json", R"({"atlas": "none.png", "size": 4, "lineHeight": 6, "ascent": 5,
    "glyphs": [{"char": "B", "x": 0, "y": 0, "width": 4, "height": 4, "advance": 5}]})");
  // Here the message starts with the path of the atlas, not of the table, since the atlas is the
  // file that could not be read.
  EXPECT_EQ(errorOf([&] { BitmapFont::Load(lost); }), (folder_.Path() / "none.png").string() + ": cannot be read");
}

}  // namespace
