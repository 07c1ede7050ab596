/*
 * Fixes what Json::Parse accepts, which kind and value it yields, and the wording and offset of
 * its errors, then checks that Json::Write gives text matching the tree. Numbers, nesting depth,
 * surrogates, key order and syntax each have their own tests. Failures go through errorOf, which
 * returns the JsonError message, so tests can compare all of it or just a part. Offsets in those
 * messages count from zero.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "reflect/Json.h"
#include "reflect/JsonError.h"

namespace {

using Reflect::Json;
using Reflect::Variant;
using Reflect::VariantKind;
using testing::HasSubstr;
using testing::StartsWith;

// Only JsonError is caught, so a failure of another type ends the test instead of passing as "no
// error".
std::string errorOf(const std::string& text) {
  try {
    Json::Parse(text);
  } catch (const Reflect::JsonError& e) {
    return e.what();
  }
  return "no error";
}

// Builds lists within lists: nested(2) is "[[]]", two levels with an empty list at the centre.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParse, NumbersParseToTheirValueOrFail) {
  struct Case {
    std::string text;
    double value;
  };
  // A zero stays zero under a large exponent, and an exponent makes the value a Float even when it
  // is whole. 9223372036854775808 is one more than a signed 64-bit integer holds, so it becomes a
  // Float instead of wrapping.
  const Case cases[] = {
      {"0e96", 0.0},
      {"0e308", 0.0},
      {"-0e308", 0.0},
      {"0.0e-400", 0.0},
      {"1.5", 1.5},
      {"-2.25e2", -225.0},
      {"1e308", 1e308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"9223372036854775808", 9223372036854775808.0},
      {"18446744073709551615", 18446744073709551615.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Variant v = Json::Parse(c.text);
    ASSERT_EQ(v.Kind(), VariantKind::Float);
    // Zero is compared exactly, which accepts -0.0 too. The other values get a tolerance relative
    // to their size; for the smallest one it underflows to 0, so that value must match exactly.
    if (c.value == 0.0) {
      EXPECT_EQ(v.AsFloat(), 0.0);
    } else {
      EXPECT_NEAR(v.AsFloat(), c.value, std::fabs(c.value) * 1e-15);
    }
  }
  // The two ends of the signed 64-bit range still parse as integers; one step further up, in the
  // table above, gives a Float.
  EXPECT_EQ(Json::Parse("9223372036854775807").AsInt(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Json::Parse("-9223372036854775808").AsInt(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Json::Parse("[0]").AsList()[0].Kind(), VariantKind::Int);
}

// rapidjson's own conversion is an ulp off for these, so each write and read moved the value.
TEST(JsonParse, NumbersAreExactAndKeepTheirValueThroughWriteAndRead) {
  for (double value : {-1e-124, 1e-300, 8.98846567431158e307, 0.1, 2.2250738585072014e-308}) {
    SCOPED_TRACE(value);
    std::ostringstream text;
    // Seventeen significant digits are enough to identify any double, so the comparisons below can
    // demand exact equality.
    text.precision(17);
    text << value;
    EXPECT_EQ(Json::Parse(text.str()).AsFloat(), value);
    // Write has to emit enough digits too, or the second read would return a neighbouring double.
    EXPECT_EQ(Json::Parse(Json::Write(Variant(value))).AsFloat(), value);
  }
}

TEST(JsonParse, NumbersBeyondADoubleFailNamingTheFault) {
  // The largest double is about 1.797e308, so 1.8e308 is only just too big. The 59 leading digits
  // push the value out of range although the written exponent is the same.
  const std::string cases[] = {"3.6588e308", std::string(59, '8') + "e308", "[1, -1.8e308]", "1.8e308"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THAT(errorOf(text), testing::AllOf(StartsWith("invalid JSON at offset "), HasSubstr("number out of range")));
  }
  // An exponent rapidjson cannot hold fails in its own words.
  for (const char* text : {"1e400", "[1, -1e309]", "0e400"})
    EXPECT_THAT(errorOf(text), HasSubstr("Number too big to be stored in double.")) << text;
}

TEST(JsonParse, NestingUpToTheLimitParsesAndDeeperFailsNamingTheDepth) {
  Variant v = Json::Parse(nested(Json::kMaxDepth));
  std::size_t depth = 0;
  // Follows the first item of each list and counts the empty innermost one before breaking. The
  // break comes before the loop step, so the null pointer in that step is never dereferenced.
  for (const Variant* at = &v; at->Kind() == VariantKind::List; at = at->AsList().empty() ? nullptr : &at->AsList()[0]) {
    ++depth;
    if (at->AsList().empty()) break;
  }
  EXPECT_EQ(depth, Json::kMaxDepth);

  // The 513th bracket is the first one too deep, and its zero-based offset is 512.
  EXPECT_EQ(errorOf(nested(Json::kMaxDepth + 1)), "invalid JSON at offset 512: nesting deeper than 512 levels");
  std::string objects;
  // These objects are never closed, so the depth fault at level 513 has to be reported before the
  // missing end is noticed.
  for (int i = 0; i < 600; ++i) objects += "{\"a\":";
  EXPECT_THAT(errorOf(objects), HasSubstr("nesting deeper than 512 levels"));
  // No stack is deep enough for this when parsing recurses.
  EXPECT_THAT(errorOf(std::string(200000, '[')), HasSubstr("nesting deeper than 512 levels"));
}

TEST(JsonParse, UnpairedSurrogatesAreRefused) {
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"\uDC00":1})", "unpaired surrogate in a key"},
      {R"(["\uDFFF"])", "unpaired surrogate in a string"},
      {R"(["a\uDC00b"])", "unpaired surrogate in a string"},
      {"[\"\xED\xB0\x80\"]", "unpaired surrogate in a string"},
      {R"(["\uD800"])", "The surrogate pair in string is invalid."},
      {R"(["\uD800\u0041"])", "The surrogate pair in string is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT(errorOf(c.text), testing::AllOf(StartsWith("invalid JSON at offset "), HasSubstr(c.reason)));
  }
  // A proper pair of escapes joins into a single character, which takes four bytes in UTF-8.
  EXPECT_EQ(Json::Parse(R"(["\uD83D\uDE00", "\uD7FF\uE000"])").AsList()[0].AsString(), "\xF0\x9F\x98\x80");
  // U+D7FF and U+E000 lie directly on either side of the surrogate range, so both must pass.
  EXPECT_EQ(Json::Parse(R"(["\uD7FF\uE000"])").AsList()[0].AsString(), "\xED\x9F\xBF\xEE\x80\x80");
}

TEST(JsonParse, TreesKeepKeyOrderAndKinds) {
  Variant v = Json::Parse(R"({"b": [1, 2.5, "x", true, null], "a": {}})");
  // The map is a sequence of pairs, so "b" stays ahead of "a" as written, and Write below repeats
  // that order.
  const auto& map = v.AsMap();
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[0].first, "b");
  EXPECT_EQ(map[1].first, "a");
  const auto& list = map[0].second.AsList();
  EXPECT_EQ(list[0].AsInt(), 1);
  EXPECT_EQ(list[1].AsFloat(), 2.5);
  EXPECT_EQ(list[2].AsString(), "x");
  EXPECT_TRUE(list[3].AsBool());
  EXPECT_TRUE(list[4].IsNil());
  EXPECT_EQ(map[1].second.Kind(), VariantKind::Map);
  EXPECT_EQ(Json::Write(v), R"({"b":[1,2.5,"x",true,null],"a":{}})");
}

TEST(JsonWrite, NestingDeeperThanTheParserTakesIsRefused) {
  Variant deep = Reflect::VariantList{};
  for (std::size_t i = 0; i < Json::kMaxDepth; ++i) deep = Reflect::VariantList{deep};
  EXPECT_EQ(Json::Write(deep).size(), 2 * (Json::kMaxDepth + 1));
  Variant deeper = Reflect::VariantList{deep};
  EXPECT_THROW(
      {
        try {
          Json::Write(deeper);
        } catch (const Reflect::JsonError& e) {
          // The message is checked here and the exception thrown again, so that EXPECT_THROW can
          // still check its type.
          EXPECT_THAT(e.what(), HasSubstr("nested deeper than 512 levels"));
          throw;
        }
      },
      Reflect::JsonError);
}

TEST(JsonParse, SyntaxErrorsKeepTheirMessage) {
  // The text has five characters, so offset 5 is its end, where the comma or bracket was expected.
  EXPECT_EQ(errorOf("[1, 2"), "invalid JSON at offset 5: Missing a comma or ']' after an array element.");
  EXPECT_EQ(errorOf(""), "invalid JSON at offset 0: The document is empty.");
  EXPECT_EQ(errorOf("{} x"), "invalid JSON at offset 3: The document root must not be followed by other values.");
}

}  // namespace
