/*
 * Checks the JSON module as scripts see it, encoding Lua values to text and decoding text back.
 * The fixture loads the module into the global json and defines Lua helpers that the tests call
 * inside their chunks. Malformed text given to decode comes back as nil plus a message, while
 * wrong arguments and values that can't be encoded raise script errors, so tests read the first
 * kind from the results and the second through ErrorOf. Many inputs pass through C++ and Lua
 * escaping before the JSON parser sees them, which explains the doubled backslashes.
 */
#include <cmath>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "lua/RapidJson.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class RapidJsonTest : public LuaFixture {
 protected:
  RapidJsonTest() {
    // The builtin must be registered before the chunk below requires it. The base constructor has
    // already created env.
    env->AddBuiltin("rapidjson", Lua::RapidJson::Open);
    // In Lua 1 == 1.0 holds, so same compares math.type as well. It walks both tables because the
    // first loop can't notice a key that exists only in a. Metatables are not compared.
    env->DoString(R"(
      json = require('rapidjson')
      -- Structural equality that tells integers from floats and null from nil.
      function same(a, b)
        if type(a) ~= type(b) then return false end
        if type(a) == 'number' then return math.type(a) == math.type(b) and a == b end
        if type(a) ~= 'table' then return a == b end
        for k, v in pairs(a) do if not same(v, b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
      end
      function roundTrip(v, options) return same(json.decode(json.encode(v, options)), v) end
    )");
  }
  std::string Text(std::string_view code) { return Run(code).AsString(); }
};

TEST_F(RapidJsonTest, ValuesSurviveARoundTrip) {
  // Each entry is a Lua expression pasted into a chunk. The integers reach 1 << 53 and the 64-bit
  // limits, where a detour through a double could change the value.
  for (const char* value :
       {"{ a = { b = { 1, 2, { c = 'deep' } } }, list = { 'x', 'y' } }", "{ text = '中文 ünïcödé 😀', quote = 'a\"b\\\\c\\n' }",
        "{ big = 1 << 53, negative = -(1 << 40), max = math.maxinteger, min = math.mininteger }",
        "{ half = 0.5, whole = 2.0, tiny = 1e-300 }", "{ json.null, 1, json.null }", "{ flag = false, none = json.null }",
        "json.array()", "json.object()", "{ inner = json.array(), other = json.object() }", "'plain'", "42", "true"}) {
    EXPECT_TRUE(Run(std::string("return roundTrip(") + value + ")").AsBool()) << value;
    EXPECT_TRUE(Run(std::string("return roundTrip(") + value + ", { pretty = true, sort_keys = true })").AsBool())
        << value;
  }
}

TEST_F(RapidJsonTest, IntegersAndFloatsStayApart) {
  // The float 1.0 keeps its ".0" in the text, which is what lets decode return it as a float.
  EXPECT_EQ(Text("return json.encode({ 1, 1.0, 1 << 31, 1.5 })"), "[1,1.0,2147483648,1.5]");
  // The last number is 2^64 - 1, above the largest Lua integer 2^63 - 1, so it has to become a
  // float.
  auto types = env->DoString(
      "local t = json.decode('[3, 3.0, 4294967296, 18446744073709551615]') "
      "return math.type(t[1]), math.type(t[2]), t[3], math.type(t[4])");
  EXPECT_EQ(types[0].AsString(), "integer");
  EXPECT_EQ(types[1].AsString(), "float");
  EXPECT_EQ(types[2].AsInt(), std::int64_t{1} << 32);
  EXPECT_EQ(types[3].AsString(), "float");
}

TEST_F(RapidJsonTest, EmptyTablesAreObjectsUnlessMarked) {
  // An empty table gives no hint of its kind, so the object form is the default and json.array
  // marks the exception.
  EXPECT_EQ(Text("return json.encode({})"), "{}");
  EXPECT_EQ(Text("return json.encode(json.array())"), "[]");
  EXPECT_EQ(Text("return json.encode(json.array({}))"), "[]");
  EXPECT_EQ(Text("return json.encode({ a = json.array(), b = json.object() }, { sort_keys = true })"), R"({"a":[],"b":{}})");
  // Decode has to mark the empty list itself, or encoding it again would give {}.
  EXPECT_EQ(Text("return json.encode(json.decode('{\"list\":[],\"map\":{}}'), { sort_keys = true })"),
            R"({"list":[],"map":{}})");
}

TEST_F(RapidJsonTest, NullKeepsItsPlace) {
  // A nil in the middle would leave a hole and make #t unreliable; json.null is a real value, so
  // the length stays 3.
  auto r = env->DoString("local t = json.decode('[1,null,3]') return #t, t[2] == json.null, json.encode(t)");
  EXPECT_EQ(r[0].AsInt(), 3);
  EXPECT_TRUE(r[1].AsBool());
  EXPECT_EQ(r[2].AsString(), "[1,null,3]");
  EXPECT_EQ(Text("return json.encode({ v = json.null })"), R"({"v":null})");
}

TEST_F(RapidJsonTest, OptionsSortAndIndent) {
  // Lua's traversal order is unspecified, so comparing exact text needs sort_keys, which applies
  // to nested tables too.
  EXPECT_EQ(Text("return json.encode({ b = 1, a = 2, c = { z = 1, y = 2 } }, { sort_keys = true })"),
            R"({"a":2,"b":1,"c":{"y":2,"z":1}})");
  EXPECT_EQ(Text("return json.encode({ a = { 1 } }, { pretty = true })"), "{\n    \"a\": [\n        1\n    ]\n}");
  // Keys 1 and 3 leave a gap, so the table is written as an object with its integer keys turned
  // into strings.
  EXPECT_EQ(Text("return json.encode({ [1] = 'a', [3] = 'c' }, { sort_keys = true })"), R"({"1":"a","3":"c"})");
}

TEST_F(RapidJsonTest, DecodeErrorsAreReturnedNotRaised) {
  // In order: no input, an unclosed object, a trailing comma, a missing colon, a cut-off literal,
  // a second value after the first, and a byte that is invalid in UTF-8.
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "[1] 2", "\"\\xff\""}) {
    auto r = env->DoString(std::string("return json.decode(") + "'" + text + "')");
    ASSERT_EQ(r.size(), 2u) << text;
    EXPECT_TRUE(r[0].IsNil()) << text;
    EXPECT_THAT(r[1].AsString(), StartsWith("rapidjson.decode: ")) << text;
  }
  // A wrong argument type is a script error, unlike bad text.
  EXPECT_THAT(ErrorOf("json.decode(nil)"), HasSubstr("bad argument #1 to 'decode' (string expected, got nil)"));
}

TEST_F(RapidJsonTest, HostileNestingIsRefusedWithoutCrashing) {
  // The depth must end in an ordinary decode error, not in exhausted stack space.
  auto r = env->DoString("return json.decode(string.rep('[', 200000) .. string.rep(']', 200000))");
  EXPECT_TRUE(r[0].IsNil());
  EXPECT_THAT(r[1].AsString(), HasSubstr("nested deeper than the limit"));
  // 500 levels stay within the limit. The loop further down hangs 999 tables under t, 1000 levels
  // in all, the most that encode accepts.
  EXPECT_TRUE(Run("return json.decode(string.rep('[', 500) .. string.rep(']', 500)) ~= nil").AsBool());
  // The deepest table encode writes, decode reads.
  EXPECT_TRUE(Run("local t = {} local c = t for i = 1, 999 do c[1] = {} c = c[1] end "
                  "return json.decode(json.encode(t)) ~= nil").AsBool());
}

TEST_F(RapidJsonTest, NumbersParseToTheirValueOrFail) {
  struct Case {
    std::string text;
    double value;
  };
  // Zero stays zero under any exponent and keeps its sign. The powers near 308 and 324 are the
  // edges of the double range. 9007199254740993 is 2^53 + 1, halfway between two doubles, and
  // rounds to the even one, 2^53.
  for (const Case& c : std::vector<Case>{{"0e96", 0.0},
                                         {"0e308", 0.0},
                                         {"-0e-400", -0.0},
                                         {"0.30000000000000004", 0.30000000000000004},
                                         {"2.2250738585072014e-308", 2.2250738585072014e-308},
                                         {"4.9406564584124654e-324", 4.9406564584124654e-324},
                                         {"1.7976931348623157e308", 1.7976931348623157e308},
                                         {"9007199254740993.0", 9007199254740992.0},
                                         {"123456789012345678901234567890", 123456789012345678901234567890.0}}) {
    // Indexing only when v is set lets a failed decode show its message in the assertion below.
    auto r = env->DoString("local v, e = json.decode('[" + c.text + "]') return v and v[1], e");
    ASSERT_TRUE(r[1].IsNil()) << c.text << ": " << r[1].AsString();
    EXPECT_EQ(r[0].AsFloat(), c.value) << c.text;
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(r[0].AsFloat()), std::signbit(c.value)) << c.text;
  }
  // Each value lies beyond the largest double, about 1.798e308. Decode must refuse it and not
  // return infinity; the 59 eights make the mantissa itself large.
  for (const std::string& text : {std::string("3.6588e308"), std::string(59, '8') + "e308", std::string("1e400"),
                                  std::string("-1e309")}) {
    auto r = env->DoString("return json.decode('[" + text + "]')");
    ASSERT_EQ(r.size(), 2u) << text;
    EXPECT_TRUE(r[0].IsNil()) << text;
    EXPECT_THAT(r[1].AsString(), testing::AllOf(StartsWith("rapidjson.decode: "), HasSubstr("double"))) << text;
  }
}

TEST_F(RapidJsonTest, UnpairedSurrogatesAreRefused) {
  for (const char* text : {R"({"\\uDC00":1})", R"(["\\uDC00"])", R"(["a\\uD800"])", R"(["\\uD800x"])",
                           R"(["\\uDFFF\\uD800"])"}) {
    auto r = env->DoString(std::string("return json.decode('") + text + "')");
    ASSERT_EQ(r.size(), 2u) << text;
    EXPECT_TRUE(r[0].IsNil()) << text;
    // A high surrogate without its pair is rapidjson's own error, a lone low one ours.
    EXPECT_THAT(r[1].AsString(), HasSubstr("surrogate")) << text;
  }
  EXPECT_THAT(env->DoString(R"(return json.decode('{"\\uDC00":1}'))")[1].AsString(),
              HasSubstr("a member name holds an unpaired UTF-16 surrogate"));
  // A proper pair still decodes: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  EXPECT_TRUE(Run(R"(return json.decode('["\\uD83D\\uDE00"]')[1] == '\u{1F600}')").AsBool());
  // Encode refuses the same bytes (a surrogate written as UTF-8), in values and names.
  EXPECT_THAT(ErrorOf("json.encode({ '\\xED\\xB0\\x80' })"), HasSubstr("not valid UTF-8"));
  EXPECT_THAT(ErrorOf("json.encode({ ['\\xED\\xB0\\x80'] = 1 })"), HasSubstr("table key that is not valid UTF-8"));
  // C0 80 is an overlong form of the zero byte, which UTF-8 forbids.
  EXPECT_THAT(ErrorOf("json.encode({ ['\\xC0\\x80'] = 1 })"), HasSubstr("table key that is not valid UTF-8"));
}

TEST_F(RapidJsonTest, UnencodableValuesAreScriptErrors) {
  EXPECT_THAT(ErrorOf("json.encode({ f = print })"), HasSubstr("rapidjson.encode: cannot encode a function value"));
  // The cycle is caught by the depth limit, so the message can only suggest one.
  EXPECT_THAT(ErrorOf("local t = {} t.self = t json.encode(t)"), HasSubstr("nested deeper than 1000 (a cycle?)"));
  // 0/0 is NaN, which JSON can't express.
  EXPECT_THAT(ErrorOf("json.encode({ 0/0 })"), HasSubstr("rapidjson.encode: cannot encode"));
  EXPECT_THAT(ErrorOf("json.encode({ [true] = 1 })"), HasSubstr("cannot encode a table key of type boolean"));
  EXPECT_THAT(ErrorOf("json.encode('\\255')"), HasSubstr("not valid UTF-8"));
}

}  // namespace
