/*
 * Tests the localization manager without a scene: the store of raw strings, the filling of
 * placeholders, and the parsing of dictionary text through a helper. The helper splits the text
 * and adds each string, which the manager then serves by key. Parsing therefore needs an installed
 * helper, whereas adding strings directly does not. Bad data shows up either as false with a
 * logged warning or as a GameFrameworkException, depending on whether the helper returns or
 * throws.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "framework/FrameworkTypes.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/localization/LocalizationManager.h"

namespace {

// A program helper with its own format: one "key=text" per line.
class LineHelper : public Framework::DefaultLocalizationHelper {
 public:
  bool ParseData(std::string_view text, const std::any& userData) override {
    // Records -1 when no user data came along; a value of another type than int would make
    // any_cast throw.
    seenUserData = userData.has_value() ? std::any_cast<int>(userData) : -1;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
      auto at = line.find('=');
      // Throws where the default helper would log and return false, which lets a test see how the
      // manager wraps a helper's exception.
      if (at == std::string::npos) throw std::invalid_argument("no '=' in line '" + line + "'");
      AddRawString(line.substr(0, at), line.substr(at + 1));
    }
    return true;
  }
  // Starts at 0, which differs from both the -1 for missing data and the 42 the test passes.
  int seenUserData = 0;
};

class FrameworkLocalization : public ::testing::Test {
 protected:
  void SetUp() override { Framework::RegisterTypes(); }
  Framework::LocalizationManager localization;
};

}  // namespace

TEST_F(FrameworkLocalization, RawStringsByKey) {
  EXPECT_TRUE(localization.AddRawString("1000", "No connection"));
  // A key that is already there is refused and keeps its first text, as the lookup below confirms.
  EXPECT_FALSE(localization.AddRawString("1000", "replaced?"));
  EXPECT_TRUE(localization.HasRawString("1000"));
  EXPECT_EQ(localization.GetRawString("1000"), "No connection");
  EXPECT_EQ(localization.GetRawString("1001"), std::nullopt);
  EXPECT_TRUE(localization.RemoveRawString("1000"));
  EXPECT_FALSE(localization.RemoveRawString("1000"));
  EXPECT_EQ(localization.RawStringCount(), 0u);
}

TEST_F(FrameworkLocalization, GetStringFillsNumberedPlaceholders) {
  localization.AddRawString("hello", "Hello {0}, level {1}!");
  localization.AddRawString("swap", "{1}{0}{1}");
  // Doubled braces stand for literal ones, so this is "{", then the placeholder {0}, then "}", and
  // the argument true gives "{true}".
  localization.AddRawString("braces", "{{{0}}}");
  localization.AddRawString("plain", "100% {not a placeholder}");
  localization.AddRawString("bad", "{0} of {2}");
  localization.AddRawString("open", "{0");
  localization.AddRawString("word", "{name}");

  struct Case {
    std::string got, want;
  };
  // The strings are fetched while the table is built. An error result lists the key, the stored
  // text, each argument and the reason, separated by commas: "bad" asks for index 2 while only 0
  // and 1 were given. Without arguments, "plain" comes back as stored although its braces hold no
  // index.
  const Case cases[] = {
      {localization.GetString("hello", "Bob", 3), "Hello Bob, level 3!"},
      {localization.GetString("swap", "a", 1.5), "1.5a1.5"},
      {localization.GetString("braces", true), "{true}"},
      {localization.GetString("plain"), "100% {not a placeholder}"},
      {localization.GetString("missing", 1), "<NoKey>missing"},
      {localization.GetString("missing"), "<NoKey>missing"},
      {localization.GetString("bad", "x", "y"), "<Error>bad,{0} of {2},x,y,placeholder '{2}' has no argument (2 given)"},
      {localization.GetString("open", 1), "<Error>open,{0,1,unclosed '{' at 0"},
      {localization.GetString("word", 1), "<Error>word,{name},1,placeholder '{name}' is not an argument index"},
  };
  for (const Case& t : cases) EXPECT_EQ(t.got, t.want);
}

TEST_F(FrameworkLocalization, DefaultHelperReadsAJsonDictionary) {
  localization.SetLocalizationHelper(std::make_unique<Framework::DefaultLocalizationHelper>());
  TestSupport::LogCapture log;

  EXPECT_TRUE(localization.ParseData(R"({"1000": "无网络", "1011": "Retry {0}?"})"));
  EXPECT_EQ(localization.GetString("1011", "now"), "Retry now?");
  EXPECT_EQ(localization.GetRawString("1000"), "无网络");

  struct Case {
    const char* text;
    const char* warning;
  };
  // Each text fails for its own reason: a key that is already present, a value that is not a
  // string, a root that is not an object, and text that does not parse. One log capture serves all
  // four, so every row needs a warning that the earlier rows don't produce.
  const Case bad[] = {
      {"{\"1000\": \"again\"}", "Can not add raw string with key '1000'"},
      {"{\"2000\": 5}", "the text of key '2000' is integer"},
      {"[\"a\"]", "an object expected"},
      {"{", "Can not parse dictionary data with exception"},
  };
  for (const Case& t : bad) {
    SCOPED_TRACE(t.text);
    EXPECT_FALSE(localization.ParseData(t.text));
    EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Warning, t.warning)) << log.All();
  }
  // The refused "again" from the first row has not replaced the text.
  EXPECT_EQ(localization.GetRawString("1000"), "无网络");
}

TEST_F(FrameworkLocalization, ProgramHelperGetsTheTextAndTheUserData) {
  auto helper = std::make_unique<LineHelper>();
  // Taken before the move, as the manager owns the helper from then on; the pointer stays good
  // only while that helper remains installed.
  LineHelper* installed = helper.get();
  localization.SetLocalizationHelper(std::move(helper));

  EXPECT_TRUE(localization.ParseData("a=Alpha\nb=Beta {0}", 42));

  EXPECT_EQ(installed->seenUserData, 42);
  EXPECT_EQ(localization.GetString("b", "x"), "Beta x");
  EXPECT_EQ(localization.GetLocalizationHelper(), installed);
  try {
    localization.ParseData("broken line");
    FAIL();
  } catch (const Framework::GameFrameworkException& e) {
    // The helper threw std::invalid_argument, yet the caller sees a framework exception with the
    // helper's message between the outer quotes.
    EXPECT_STREQ(e.what(), "Can not parse dictionary data with exception 'no '=' in line 'broken line''.");
  }
}

TEST_F(FrameworkLocalization, ParsingNeedsAHelper) {
  EXPECT_THROW(localization.ParseData("{}"), Framework::GameFrameworkException);
  EXPECT_THROW(localization.SetLocalizationHelper(nullptr), Framework::GameFrameworkException);
  LineHelper loose;
  // "a=b" is well formed, so the exception can't come from the helper's own line check; it comes
  // from adding a string through a helper that was never given to a manager.
  EXPECT_THROW(loose.ParseData("a=b", {}), Framework::GameFrameworkException);
}
