/*
 * Checks MathUtillty's size formatting, random strings and direction arithmetic. Random results
 * cannot be compared with a fixed text, so those tests draw many characters and look at which ones
 * occur and how often. The direction tests compare each axis with a small tolerance, because
 * turning by an angle leaves rounding errors.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/CoreTypes.h"
#include "game/core/MathUtillty.h"

namespace {

using Game::Runtime::MathUtillty;

// The unit changes only above a multiple of 1024, not at it, and KB and MB carry three decimals.
// For example 1500 / 1024 = 1.4648, shown as 1.465KB, and 5000000 / 1048576 = 4.768MB.
TEST(MathUtillty, GetSizeStringPicksTheUnitAboveEach1024) {
  struct Case {
    float length;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0B"},
      {512, "512B"},
      {1000.5f, "1000.5B"},
      {0.1f, "0.1B"},          // the shortest digits, not the float's full expansion
      {0.00001f, "1E-05B"},    // tiny values switch to an exponent
      {1024, "1024B"},         // exactly 1024 stays in bytes
      {1025, "1.001KB"},
      {1500, "1.465KB"},
      {2048, "2.000KB"},
      {1088, "1.063KB"},       // 1.0625: a tie rounds away from zero
      {1048576, "1024.000KB"},
      {1048577, "1.000MB"},
      {5000000, "4.768MB"},
      {1073741824.0f * 4, "4096.000MB"},  // there is no unit above MB
  };
  for (const Case& c : cases) EXPECT_EQ(MathUtillty::GetSizeString(c.length), c.expected) << c.length;
}

std::map<char, int> histogram(const std::string& s) {
  std::map<char, int> counts;
  for (char c : s) ++counts[c];
  return counts;
}

// With 2000 digits drawn, the chance that one of the ten is missing is negligible. Ten distinct
// characters running from '0' to '9' can only be the digits.
TEST(MathUtillty, GetRandomStringWithDigitsDrawsEveryDigit) {
  std::string all;
  for (int i = 0; i < 500; ++i) {
    std::string s = MathUtillty::GetRandomString(4, true, false, false, false, "");
    ASSERT_EQ(s.size(), 4u);
    all += s;
  }
  std::map<char, int> counts = histogram(all);
  ASSERT_EQ(counts.size(), 10u);
  EXPECT_EQ(counts.begin()->first, '0');
  EXPECT_EQ(counts.rbegin()->first, '9');
}

// Of the 94 codes from 33 to 126, 62 are letters or digits, which leaves 32.
TEST(MathUtillty, GetRandomStringPunctuationIsTheAsciiPunctuation) {
  std::set<char> expected;
  for (int c = 33; c <= 126; ++c)
    if (!std::isalnum(c)) expected.insert(static_cast<char>(c));
  ASSERT_EQ(expected.size(), 32u);
  std::string s = MathUtillty::GetRandomString(20000, false, false, false, true, "");
  EXPECT_EQ(std::set<char>(s.begin(), s.end()), expected);
}

TEST(MathUtillty, GetRandomStringCombinesTheFlagsAndCustomCharacters) {
  std::string s = MathUtillty::GetRandomString(20000, false, true, true, false, "#");
  std::map<char, int> counts = histogram(s);
  // 26 lower-case letters, 26 upper-case letters and the custom '#' make 53.
  EXPECT_EQ(counts.size(), 53u);
  for (const auto& [c, n] : counts) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == '#') << c;
}

TEST(MathUtillty, GetRandomStringMakesACustomDuplicateTwiceAsLikely) {
  std::map<char, int> counts = histogram(MathUtillty::GetRandomString(30000, false, false, false, false, "aab"));
  // Expected 20000 and 10000; the bounds are many standard deviations wide.
  EXPECT_GT(counts['a'], 19000);
  // The standard deviation is about 82, the root of 30000 * 2/3 * 1/3, so a margin of 1000 is
  // roughly twelve of them.
  EXPECT_LT(counts['a'], 21000);
  EXPECT_EQ(counts['a'] + counts['b'], 30000);
}

// The length counts characters, not bytes: three characters of three bytes each give nine bytes.
// Drawing single bytes would break the UTF-8 text.
TEST(MathUtillty, GetRandomStringKeepsMultiByteCustomCharactersWhole) {
  const std::string zhong = "\xE4\xB8\xAD";
  std::string s = MathUtillty::GetRandomString(3, false, false, false, false, zhong);
  EXPECT_EQ(s, zhong + zhong + zhong);
}

TEST(MathUtillty, GetRandomStringIsSeededAnewEachCall) {
  EXPECT_NE(MathUtillty::GetRandomString(32, true, true, true, false, ""),
            MathUtillty::GetRandomString(32, true, true, true, false, ""));
}

// A length of zero or less gives an empty string, while a positive length with nothing to draw
// from is an error.
TEST(MathUtillty, GetRandomStringEdgeLengthsAndEmptyAlphabet) {
  EXPECT_EQ(MathUtillty::GetRandomString(0, true, true, true, true, ""), "");
  EXPECT_EQ(MathUtillty::GetRandomString(-5, true, false, false, false, ""), "");
  EXPECT_THROW(MathUtillty::GetRandomString(4, false, false, false, false, ""), std::invalid_argument);
}

void expectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}

// The result is start plus the turned forward axis times the distance. A turn of 90 about y makes
// forward (1, 0, 0), so x becomes 1 + 2 = 3. In the last case the half turn and the negative
// distance cancel out, and z becomes 3 + 1 = 4.
TEST(MathUtillty, GetDirectionPointTurnsForwardByTheEulerAngles) {
  struct Case {
    Engine::Vector3 angle;
    float dis;
    Engine::Vector3 expected;
  };
  const Engine::Vector3 start{1, 2, 3};
  const Case cases[] = {
      {{0, 0, 0}, 2, {1, 2, 5}},
      {{0, 90, 0}, 2, {3, 2, 3}},     // a positive turn about y goes right
      {{0, -90, 0}, 2, {-1, 2, 3}},
      {{90, 0, 0}, 2, {1, 0, 3}},     // a positive turn about x looks down
      {{0, 0, 90}, 2, {1, 2, 5}},     // rolling leaves forward alone
      {{0, 180, 0}, -1, {1, 2, 4}},
  };
  for (const Case& c : cases) expectNear(MathUtillty::GetDirectionPoint(start, c.angle, c.dis), c.expected);
}

// The direction (0, 0, 5) is first cut to length 1, then turned to (1, 0, 0) and scaled by 3,
// which leads from x = 1 to x = 4; its own length has no effect. A zero direction stays zero, so
// the transform's position comes back unchanged.
TEST(MathUtillty, GetDirectionDistanceTurnsTheNormalisedDirectionByTheTransform) {
  Game::Runtime::RegisterCoreTypes();
  Engine::Transform* t = (new Engine::GameObject("mover"))->transform();
  t->SetPosition({1, 0, 0});
  t->SetEulerAngles({0, 90, 0});
  expectNear(MathUtillty::GetDirectionDistance(t, {0, 0, 5}, 3), {4, 0, 0});
  expectNear(MathUtillty::GetDirectionDistance(t, {1, 0, 0}, 2), {1, 0, -2});
  expectNear(MathUtillty::GetDirectionDistance(t, {0, 0, 0}, 2), {1, 0, 0});
  EXPECT_THROW(MathUtillty::GetDirectionDistance(nullptr, {0, 0, 1}, 1), std::invalid_argument);
}

}  // namespace
