/*
 * Checks that reflected records survive the trip to XML text and back, and that bad input is
 * reported with a message naming the cause. Expected output is spelled out once for a whole
 * localization dictionary; the other tests serialize records and read them again, or parse text
 * written by hand. The record types must be registered before any conversion, which the fixture
 * does ahead of each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/CoreTypes.h"
#include "game/core/LocalizationData.h"
#include "game/core/XMLUtility.h"

namespace {

using Game::Runtime::StringInfos;
using Game::Runtime::StringItem;
using Game::Runtime::XMLUtility;
using Dictionary = std::vector<Reflect::Ref<StringInfos>>;

// A record with a field of each kind the XML layout distinguishes.
struct Sample : Reflect::RefCounted {
  REFLECT_CLASS(Sample, Reflect::RefCounted)

 public:
  int count = 0;
  float ratio = 0;
  bool enabled = false;
  std::vector<std::string> tags;
  Reflect::Ref<StringItem> item;
  // The names given here are the element names in the XML, so the searches for <ratio> and <tags>
  // below and the error messages such as Sample/count depend on them.
  static void Bind(Reflect::ClassBuilder<Sample>& b) {
    b.Field("count", &Sample::count)
        .Field("ratio", &Sample::ratio)
        .Field("enabled", &Sample::enabled)
        .Field("tags", &Sample::tags)
        .Field("item", &Sample::item);
  }
};

// Registers the record types and offers two builders for dictionary content. SetUp runs once per
// test, so within one process both registrations are repeated.
class XMLUtilityTest : public testing::Test {
 protected:
  void SetUp() override {
    Game::Runtime::RegisterCoreTypes();
    // Only the second name reaches the XML: the documents below open with <Sample>, and "Test"
    // does not appear in them.
    Reflect::Registry::Register<Sample>("Test", "Sample");
  }

  static Reflect::Ref<StringItem> item(std::string id, std::string text) {
    auto i = Reflect::MakeRef<StringItem>();
    i->ID = std::move(id);
    i->text = std::move(text);
    return i;
  }
  static Reflect::Ref<StringInfos> section(std::string key, std::vector<Reflect::Ref<StringItem>> items) {
    auto s = Reflect::MakeRef<StringInfos>();
    s->key = std::move(key);
    s->value = std::move(items);
    return s;
  }
};

TEST_F(XMLUtilityTest, SerializesTheDictionaryWithTheStandardElementNames) {
  // The ampersand has to be escaped as &amp;, and the empty text of the second item has to appear
  // as a self-closed element instead of being dropped.
  Dictionary dictionary = {section("login", {item("1000", "No connection & retry"), item("1001", "")})};
  EXPECT_EQ(XMLUtility::Serialize(dictionary),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<ArrayOfStringInfos xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <StringInfos>\n"
            "    <key>login</key>\n"
            "    <value>\n"
            "      <StringItem>\n"
            "        <ID>1000</ID>\n"
            "        <text>No connection &amp; retry</text>\n"
            "      </StringItem>\n"
            "      <StringItem>\n"
            "        <ID>1001</ID>\n"
            "        <text />\n"
            "      </StringItem>\n"
            "    </value>\n"
            "  </StringInfos>\n"
            "</ArrayOfStringInfos>\n");
}

TEST_F(XMLUtilityTest, DictionaryRoundTripsInOrder) {
  // Each entry carries something a careless writer or reader would lose: non-ASCII text, angle
  // brackets, outer spaces, a section without items, an empty key and a line break.
  Dictionary dictionary = {
      section("login", {item("1000", "\xE7\xBD\x91\xE7\xBB\x9C <ok>"), item("1001", "  padded  ")}),
      section("empty", {}),
      section("", {item("2000", "line one\nline two")}),
  };
  Dictionary back = XMLUtility::UnSerialize<Dictionary>(XMLUtility::Serialize(dictionary));
  // The size checks are fatal because the loops index both dictionaries with the same counters.
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t s = 0; s < back.size(); ++s) {
    EXPECT_EQ(back[s]->key, dictionary[s]->key);
    ASSERT_EQ(back[s]->value.size(), dictionary[s]->value.size());
    for (std::size_t i = 0; i < back[s]->value.size(); ++i) {
      EXPECT_EQ(back[s]->value[i]->ID, dictionary[s]->value[i]->ID);
      EXPECT_EQ(back[s]->value[i]->text, dictionary[s]->value[i]->text);
    }
  }
}

TEST_F(XMLUtilityTest, ReadsAHandWrittenDictionary) {
  // Written the way the dictionary file is edited: a byte-order mark, no
  // declaration, an element the records do not know, a section without a key.
  Dictionary d = Game::Runtime::LocalizationData::GetData("\xEF\xBB\xBF" R"(<ArrayOfStringInfos>
  <StringInfos>
    <comment>ignored</comment>
    <value>
      <StringItem><ID>a</ID><text>A</text></StringItem>
      <StringItem><text>no id</text></StringItem>
    </value>
  </StringInfos>
</ArrayOfStringInfos>)");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]->key, "");
  ASSERT_EQ(d[0]->value.size(), 2u);
  EXPECT_EQ(d[0]->value[0]->text, "A");
  // An item without an <ID> element is still kept, and its ID stays empty.
  EXPECT_EQ(d[0]->value[1]->ID, "");
  EXPECT_EQ(d[0]->value[1]->text, "no id");
}

TEST_F(XMLUtilityTest, RoundTripsScalarsListsAndNestedRecords) {
  auto s = Reflect::MakeRef<Sample>();
  s->count = -42;
  // 0.1 has no exact binary form. The writer has to print the short text 0.1, and reading it must
  // give the identical float, hence the exact comparison further down.
  s->ratio = 0.1f;
  s->enabled = true;
  s->tags = {"x", "y"};
  s->item = item("k", "v");
  std::string xml = XMLUtility::Serialize(s);
  // Strings in a list have no field name of their own, so each one is wrapped in <string>.
  EXPECT_NE(xml.find("<tags>\n    <string>x</string>\n    <string>y</string>\n  </tags>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<ratio>0.1</ratio>"), std::string::npos) << xml;

  auto back = XMLUtility::UnSerialize<Reflect::Ref<Sample>>(xml);
  EXPECT_EQ(back->count, -42);
  EXPECT_EQ(back->ratio, 0.1f);
  EXPECT_TRUE(back->enabled);
  EXPECT_EQ(back->tags, s->tags);
  // Fatal, since the next line dereferences the nested record.
  ASSERT_TRUE(back->item);
  EXPECT_EQ(back->item->text, "v");
}

TEST_F(XMLUtilityTest, AMissingRecordIsLeftOutAndReadsBackEmpty) {
  auto s = Reflect::MakeRef<Sample>();
  std::string xml = XMLUtility::Serialize(s);
  // The search leaves out the closing bracket so that a self-closed <item /> would be found as
  // well.
  EXPECT_EQ(xml.find("<item"), std::string::npos) << xml;
  EXPECT_FALSE(XMLUtility::UnSerialize<Reflect::Ref<Sample>>(xml)->item);
}

TEST_F(XMLUtilityTest, ParserErrorsReachTheCallerWithAClearMessage) {
  struct Case {
    const char* xml;
    const char* message;
  };
  // Truncated text, empty text and a well-formed document with the wrong root. The first message
  // stops before the offset, so that number is not pinned down.
  const Case cases[] = {
      {"<ArrayOfStringInfos><StringInfos>", "XML document: Start-end tags mismatch at offset"},
      {"", "XML document: No document element found at offset 0"},
      {"<ArrayOfStringItem />", "XML document: root element <ArrayOfStringItem> found, <ArrayOfStringInfos> expected"},
  };
  for (const Case& c : cases) {
    try {
      Game::Runtime::LocalizationData::GetData(c.xml);
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the start, so the result is 0
      // exactly when the message begins with the expected text.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST_F(XMLUtilityTest, AValueThatDoesNotFitItsFieldNamesTheElement) {
  struct Case {
    const char* body;
    const char* message;
  };
  // 4294967296 is 2^32, a valid integer that is one too large even for an unsigned 32-bit field,
  // so it gets its own message. 1.5x shows that trailing characters are refused and not ignored
  // after reading 1.5.
  const Case cases[] = {
      {"<count>many</count>", "XML element Sample/count: 'many' is not an integer"},
      {"<count>4294967296</count>", "XML element Sample/count: 4294967296 does not fit a 32-bit integer"},
      {"<ratio>1.5x</ratio>", "XML element Sample/ratio: '1.5x' is not a number"},
      {"<enabled>yes</enabled>", "XML element Sample/enabled: 'yes' is not a boolean"},
  };
  for (const Case& c : cases) {
    try {
      XMLUtility::UnSerialize<Reflect::Ref<Sample>>(std::string("<Sample>") + c.body + "</Sample>");
      // Records the failure and lets the loop go on, so the remaining rows are still tried.
      ADD_FAILURE() << "no error for " << c.body;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
