/*
 * Pins down string helpers that take UTF-8 text but count, index and cut it in UTF-16 units, so a
 * character outside the Basic Multilingual Plane fills two positions. Several tests share one
 * four-unit sample whose units 1 and 2 are the halves of a single emoji. Malformed bytes and
 * separated halves read as U+FFFD, while positions outside the string throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/StringUtility.h"

namespace {

using Game::Runtime::StringUtility;

// "a", an emoji outside the Basic Multilingual Plane (two UTF-16 units), "中".
const std::string kMixed = "a\xF0\x9F\x98\x80\xE4\xB8\xAD";

TEST(StringUtility, CountsUtf16Units) {
  EXPECT_EQ(StringUtility::GetStringLength(""), 0);
  EXPECT_EQ(StringUtility::GetStringLength("abc"), 3);
  EXPECT_EQ(StringUtility::GetStringLength("\xE4\xB8\xAD\xE6\x96\x87"), 2);
  // 1 + 2 + 1 = 4 units, although the text holds 1 + 4 + 3 = 8 bytes.
  EXPECT_EQ(StringUtility::GetStringLength(kMixed), 4);
}

TEST(StringUtility, GetOneCharReturnsUnitsIncludingSurrogateHalves) {
  EXPECT_EQ(StringUtility::GetOneChar(kMixed, 0), u'a');
  // The emoji is U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits 0x3D give 0xD83D and
  // lower ten bits 0x200 give 0xDE00.
  EXPECT_EQ(StringUtility::GetOneChar(kMixed, 1), 0xD83D);
  EXPECT_EQ(StringUtility::GetOneChar(kMixed, 2), 0xDE00);
  EXPECT_EQ(StringUtility::GetOneChar(kMixed, 3), 0x4E2D);
  EXPECT_THROW(StringUtility::GetOneChar(kMixed, 4), std::out_of_range);
  EXPECT_THROW(StringUtility::GetOneChar(kMixed, -1), std::out_of_range);
}

TEST(StringUtility, GetSubStringCutsByUnits) {
  struct Case {
    int start, length;
    std::string expected;
  };
  const Case cases[] = {
      {0, 0, ""},
      {0, 1, "a"},
      {1, 2, "\xF0\x9F\x98\x80"},
      {1, 3, "\xF0\x9F\x98\x80\xE4\xB8\xAD"},
      {3, 1, "\xE4\xB8\xAD"},
      {4, 0, ""},
      // A range that splits the pair keeps its length; the lone half reads as U+FFFD.
      {0, 2, "a\xEF\xBF\xBD"},
      {2, 2, "\xEF\xBF\xBD\xE4\xB8\xAD"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringUtility::GetSubString(kMixed, c.start, c.length), c.expected) << c.start << "," << c.length;
}

TEST(StringUtility, GetSubStringOutsideTheStringThrows) {
  EXPECT_THROW(StringUtility::GetSubString(kMixed, 3, 2), std::out_of_range);
  // Start 5 is refused even for an empty cut, whereas start 4, the length itself, is accepted in
  // the table above.
  EXPECT_THROW(StringUtility::GetSubString(kMixed, 5, 0), std::out_of_range);
  EXPECT_THROW(StringUtility::GetSubString(kMixed, -1, 1), std::out_of_range);
  EXPECT_THROW(StringUtility::GetSubString(kMixed, 0, -1), std::out_of_range);
}

TEST(StringUtility, MalformedUtf8CountsAsReplacementCharacters) {
  // A stray continuation byte and a truncated three-byte sequence.
  const std::string broken = "x\x80y\xE4\xB8";
  // x, the stray byte and y take one unit each, and the two bytes of the cut-off sequence one
  // each: 3 + 2 = 5.
  EXPECT_EQ(StringUtility::GetStringLength(broken), 5);
  EXPECT_EQ(StringUtility::GetOneChar(broken, 1), 0xFFFD);
  EXPECT_EQ(StringUtility::GetOneChar(broken, 2), u'y');
}

TEST(StringUtility, CheckStringTypeByUnicodeIncludesBothBounds) {
  // The range scripts use for Chinese characters.
  EXPECT_TRUE(StringUtility::CheckStringTypeByUnicode(0x4E00, 0x4E00, 0x9FA5));
  EXPECT_TRUE(StringUtility::CheckStringTypeByUnicode(0x9FA5, 0x4E00, 0x9FA5));
  EXPECT_TRUE(StringUtility::CheckStringTypeByUnicode(StringUtility::GetOneChar(kMixed, 3), 0x4E00, 0x9FA5));
  EXPECT_FALSE(StringUtility::CheckStringTypeByUnicode(0x4DFF, 0x4E00, 0x9FA5));
  EXPECT_FALSE(StringUtility::CheckStringTypeByUnicode(0x9FA6, 0x4E00, 0x9FA5));
  EXPECT_FALSE(StringUtility::CheckStringTypeByUnicode(u'a', 0x4E00, 0x9FA5));
}

}  // namespace
