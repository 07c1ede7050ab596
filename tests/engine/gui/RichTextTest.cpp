/*
 * Pins down how rich text becomes lines of runs, where a run is a stretch of text sharing one
 * colour, weight, slant and size. Each table row is parsed with base colour kGrey and size 12, and
 * the result is compared whole, so run boundaries count as much as the text. A further test covers
 * the plain route, which splits lines but reads no tags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/RichText.h"

namespace {

using Engine::Color;
using Engine::RichText;
using Run = RichText::Run;

const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The defaults must match the colour and size handed to Parse, so that a row spells out only what
// its tags change.
Run run(std::string text, Color color = kGrey, bool bold = false, bool italic = false, int size = 12) {
  return Run{std::move(text), color, bold, italic, size};
}

struct Case {
  const char* name;
  const char* text;
  std::vector<RichText::Line> lines;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EngineRichText : public testing::TestWithParam<Case> {};

TEST_P(EngineRichText, SplitsIntoRunsOfOneLook) {
  EXPECT_EQ(RichText::Parse(GetParam().text, kGrey, 12), GetParam().lines);
}

// Alpha 80 in hex is 128, hence 128 / 255. A trailing newline yields one more line holding an
// empty run, just as empty input does.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineRichText,
    testing::Values(
        Case{"Plain", "FPS", {{run("FPS")}}},
        Case{"Empty", "", {{run("")}}},
        Case{"ColourWithAlphaAndBold",
             "<color=#ff000080><b>FPS: 50.00</b></color>!",
             {{run("FPS: 50.00", Color{1, 0, 0, 128 / 255.0f}, true), run("!")}}},
        Case{"ShortColourIsOpaque", "<color=#00FF00>g</color>", {{run("g", Color{0, 1, 0, 1})}}},
        Case{"NestedItalicAndSize", "a<i>b<size=30>c</size>d</i>",
             {{run("a"), run("b", kGrey, false, true), run("c", kGrey, false, true, 30), run("d", kGrey, false, true)}}},
        Case{"UnknownTagIsText", "<u>x</u>", {{run("<u>x</u>")}}},
        Case{"BadColourIsText", "<color=#ff00>x", {{run("<color=#ff00>x")}}},
        Case{"NotHexIsText", "<color=#gg0000>x", {{run("<color=#gg0000>x")}}},
        Case{"ZeroSizeIsText", "<size=0>x", {{run("<size=0>x")}}},
        Case{"CrossedCloseIsText", "<b><i>x</b>", {{run("x</b>", kGrey, true, true)}}},
        Case{"CloseWithoutOpenIsText", "x</b>", {{run("x</b>")}}},
        Case{"OpenTagRunsToTheEnd", "<b>x", {{run("x", kGrey, true)}}},
        Case{"LessThanInsideStartsAgain", "1 < 2 <b>y</b>", {{run("1 < 2 "), run("y", kGrey, true)}}},
        Case{"NoClosingBracket", "a <b", {{run("a <b")}}},
        Case{"TagsSpanLines", "<b>one\ntwo</b>\n", {{run("one", kGrey, true)}, {run("two", kGrey, true)}, {run("")}}}));

// Size 0 passes through unchanged here, although a size=0 tag is refused by Parse.
TEST(EngineRichTextPlain, KeepsTagsAsTheyStand) {
  EXPECT_EQ(RichText::Plain("<b>x</b>\ny", kGrey, 0),
            (std::vector<RichText::Line>{{run("<b>x</b>", kGrey, false, false, 0)}, {run("y", kGrey, false, false, 0)}}));
}

}  // namespace
