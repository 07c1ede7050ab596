/*
 * Takes a signed version list from writing through unpacking to parsing, and checks that input
 * which does not fit is refused with a message naming the part at fault. The writer yields the
 * list's text, its compressed form and the figures that describe both; Unpack holds the compressed
 * bytes against those figures, and Parse then checks the signature before it reads the JSON. Tests
 * of the JSON rules therefore sign their own text with the fixture's key, or they would stop at
 * the signature. The last test checks the compression step by itself.
 */
#include "framework/resource/VersionList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TestContent.h"
#include "framework/resource/Compression.h"
#include "framework/resource/Crc32.h"
#include "framework/resource/ResourceError.h"
#include "framework/resource/ResourceName.h"
#include "reflect/Json.h"

namespace {

using Framework::ResourceError;
using GameTool::Ed25519PrivateKey;
using Framework::VersionList;
using FrameworkTest::bytesOf;
using FrameworkTest::textOf;
using testing::HasSubstr;

// The message of the ResourceError `fn` throws.
template <class Fn>
std::string errorOf(Fn&& fn) {
  // Another type of exception is not caught here and fails the test by itself. If nothing is
  // thrown, the failure is recorded and the empty result then fails the caller's match on the
  // message too.
  try {
    fn();
  } catch (const ResourceError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no ResourceError";
  return {};
}

class VersionListTest : public testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the key must stay above the public
  // key and the content that are made from it. Each test gets a new key.
  Ed25519PrivateKey key = Ed25519PrivateKey::Generate();
  Framework::Ed25519PublicKey publicKey = key.PublicKey();
  FrameworkTest::TestContent content{{{"Assets/Game/BuildResources/LuaScripts/main.lua.bytes", "return 1"},
                                      {"Assets/Game/BuildResources/UI/Prefabs/login.prefab", "{}"},
                                      {"Assets/Game/BuildResources/Textures/a b.png", std::string(3000, 'p')}},
                                     57,
                                     key};
};

TEST_F(VersionListTest, WhatIsWrittenReadsBackThroughItsFigures) {
  const GameTool::VersionListWriter::File& file = content.file;
  // Unpack compares the bytes with the figures, and Parse below deals with the signature, so both
  // calls are needed for a full check.
  Reflect::Bytes text = VersionList::Unpack(file.compressed, file.figures, "list");
  EXPECT_EQ(text, file.text);
  EXPECT_EQ(file.figures.zipLength, static_cast<std::int64_t>(file.compressed.size()));
  // The figures describe two forms of the list: length and hashCode belong to the unpacked text,
  // zipLength and zipHashCode to the compressed bytes.
  EXPECT_EQ(file.figures.hashCode, Framework::Crc32::Of(file.text));

  VersionList read = VersionList::Parse(text, "list", &publicKey);
  EXPECT_EQ(read.InternalResourceVersion(), 57);
  EXPECT_EQ(read.Resources(), content.list.Resources());
  const Framework::ResourceInfo* login = read.FindAsset("Assets/Game/BuildResources/UI/Prefabs/login.prefab");
  ASSERT_NE(login, nullptr);
  // The content of this prefab is "{}", hence 2. Each resource in the test content holds a single
  // asset of its own name, so the lookup by asset finds the resource.
  EXPECT_EQ(login->length, 2);
  EXPECT_EQ(read.FindAsset("Assets/Game/BuildResources/UI/Prefabs/other.prefab"), nullptr);
  // The same list and key write the same bytes.
  EXPECT_EQ(GameTool::VersionListWriter::Write(content.list, key).compressed, file.compressed);
}

TEST_F(VersionListTest, FiguresThatDoNotMatchTheRecordAreRefused) {
  // Each case below changes one of the four figures and keeps the other three right, so the
  // message must come from the check of that figure. The label must be found in the message, along
  // with the name passed to Unpack.
  const Framework::VersionListFigures right = content.file.figures;
  struct Case {
    const char* figure;
    Framework::VersionListFigures said;
  } cases[] = {
      {"the compressed length", {right.length, right.hashCode, right.zipLength + 1, right.zipHashCode}},
      {"the compressed hash code", {right.length, right.hashCode, right.zipLength, right.zipHashCode ^ 1}},
      {"unpacks to", {right.length - 1, right.hashCode, right.zipLength, right.zipHashCode}},
      {"the hash code", {right.length, right.hashCode + 1, right.zipLength, right.zipHashCode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    EXPECT_THAT(errorOf([&] { VersionList::Unpack(content.file.compressed, c.said, "version-list-57.dat"); }),
                testing::AllOf(HasSubstr("version-list-57.dat"), HasSubstr(c.figure)));
  }
}

TEST_F(VersionListTest, AMissingOrBadSignatureIsRefused) {
  const std::string text = textOf(content.file.text);
  // The text is one signature line, a newline and the JSON body. The signature covers the body
  // alone, without the newline.
  const std::size_t lineEnd = text.find('\n');
  const std::string body = text.substr(lineEnd + 1);
  std::string tampered = text;
  // The searched text is 10 characters long, so this is the first digit of a length. Flipping its
  // lowest bit gives another digit, 8 becoming 9 for instance, so the JSON still parses and the
  // signature is what no longer fits.
  tampered[tampered.find("\"length\": ") + 10] ^= 1;
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"no signature line", body, "has no signature"},
      {"an empty signature", "signature ed25519 \n" + body, "signature is malformed"},
      {"signed by another key", textOf(FrameworkTest::signedText(body, Ed25519PrivateKey::Generate())),
       "does not verify with the configured public key"},
      {"a figure changed after signing", tampered, "does not verify with the configured public key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(errorOf([&] { VersionList::Parse(bytesOf(c.text), "list", &publicKey); }), HasSubstr(c.error));
  }
}

// Each text is signed with the right key, so parsing gets past the signature to the field in
// question. Messages give the path of the field, with resources counted from 0.
TEST_F(VersionListTest, FieldsOfTheWrongShapeAreNamed) {
  // Fields are checked in order: the entry with length -1 also lacks its hash code, yet the length
  // is reported. The value 4294967295 is 2^32 - 1, which is refused because a hash code is not
  // read as an unsigned 32-bit number. An asset may belong to one resource only, so "x" under both
  // "a" and "b" is an error.
  struct Case {
    std::string json;
    const char* error;
  } cases[] = {
      {R"([])", "a JSON object expected"},
      {R"({"resources": []})", "internalResourceVersion: is missing"},
      {R"({"internalResourceVersion": "3", "resources": []})", "internalResourceVersion: an integer expected"},
      {R"({"internalResourceVersion": 3, "resources": [{"name": "a", "length": -1}]})",
       "resources[0].length: -1 is out of range"},
      {R"({"internalResourceVersion": 3, "resources": [{"name": "a", "length": 1, "hashCode": 4294967295}]})",
       "resources[0].hashCode: 4294967295 is out of range"},
      {R"({"internalResourceVersion": 3, "resources": [{"name": "a", "length": 1, "hashCode": 1, "zipLength": 1,
           "zipHashCode": 1}]})",
       "resources[0].assets: is missing"},
      {R"({"internalResourceVersion": 3, "resources": [
           {"name": "a", "length": 1, "hashCode": 1, "zipLength": 1, "zipHashCode": 1, "assets": ["x"]},
           {"name": "b", "length": 1, "hashCode": 1, "zipLength": 1, "zipHashCode": 1, "assets": ["x"]}]})",
       "asset 'x' is listed twice"},
      {R"({"internalResourceVersion": 3, "resources": [)", "list: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_THAT(errorOf([&] { VersionList::Parse(FrameworkTest::signedText(c.json, key), "list", &publicKey); }),
                HasSubstr(c.error));
  }
}

TEST_F(VersionListTest, NamesThatWouldEscapeTheirFolderAreRefusedNamingThem) {
  // Names use forward slashes and are judged part by part: a part that is "." or "..", an empty
  // part, a leading slash, a drive, a backslash or a zero byte is enough to refuse one. The zero
  // byte needs the explicit length 3, or the string would end after "a".
  const std::string unsafe[] = {"/etc/passwd",
                                "../evil.lua.bytes",
                                "Assets/../../evil",
                                std::string("a\0b", 3),
                                "C:/evil",
                                "a\\b",
                                "a//b",
                                "./a",
                                "a/",
                                ""};
  for (const std::string& name : unsafe) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Framework::ResourceName::IsSafe(name));
    // A message shows a zero byte as a backslash and a 0, so the expected text has to spell it
    // that way.
    std::string shown = name.find('\0') != std::string::npos ? "a\\0b" : name;
    // As a resource name and as an asset name, in a list signed by the right key.
    std::string json = Reflect::Json::Write(Reflect::Variant(Reflect::VariantMap{
        {"internalResourceVersion", 1},
        {"resources",
         Reflect::VariantList{Reflect::Variant(Reflect::VariantMap{{"name", name},
                                                                   {"length", 1},
                                                                   {"hashCode", 1},
                                                                   {"zipLength", 1},
                                                                   {"zipHashCode", 1},
                                                                   {"assets", Reflect::VariantList{}}})}}}));
    EXPECT_THAT(errorOf([&] { VersionList::Parse(FrameworkTest::signedText(json, key), "list", &publicKey); }),
                testing::AllOf(HasSubstr("resources[0].name"), HasSubstr("'" + shown + "' would escape its folder")));
    EXPECT_THAT(errorOf([&] {
                  // The constructor applies the rule as well, so a list built in code is held to
                  // it just like a parsed one. The resource name is a good one here, which leaves
                  // the asset name as the cause.
                  VersionList(1, {{"ok", 1, 1, 1, 1, {name}}});
                }),
                HasSubstr("asset name '" + shown + "' would escape"));
  }
  // These resemble refused names but must pass: two dots within a longer part, a part that starts
  // with a dot, and letters outside ASCII.
  for (const char* name :
       {"Assets/Game/BuildResources/LuaScripts/ui.login.lua.bytes", "a..b", "x/.hidden", "中文/名字"})
    EXPECT_TRUE(Framework::ResourceName::IsSafe(name)) << name;
}

// The listed length must match exactly, in both directions. The original has 5000 + 3 = 5003
// bytes, so 5002 and 5004 are the nearest wrong values.
TEST(Compression, OnlyOneStreamOfExactlyTheListedLengthUnpacks) {
  const Reflect::Bytes original = bytesOf(std::string(5000, 'z') + "end");
  const Reflect::Bytes zip = Framework::Compression::Compress(original);
  EXPECT_EQ(Framework::Compression::Decompress(zip, 5003, "r"), original);
  Reflect::Bytes corrupt = zip;
  // Flips four bits in the middle of the stream and leaves its size alone, unlike the next two
  // variants, which remove three bytes and add one.
  corrupt[corrupt.size() / 2] ^= 0x55;
  Reflect::Bytes truncated(zip.begin(), zip.end() - 3);
  Reflect::Bytes trailing = zip;
  trailing.push_back(0);
  struct Case {
    const char* name;
    // A reference, so the buffers above must outlive the table; they are locals of the same test.
    const Reflect::Bytes& bytes;
    std::int64_t length;
    const char* error;
  } cases[] = {
      {"corrupt", corrupt, 5003, "r: the compressed bytes are corrupt"},
      {"truncated", truncated, 5003, "end too soon"},
      {"longer than listed", zip, 5002, "more than the 5002 bytes"},
      {"shorter than listed", zip, 5004, "unpacks to 5003 bytes, 5004 expected"},
      {"bytes after the stream", trailing, 5003, "1 bytes follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(errorOf([&] { Framework::Compression::Decompress(c.bytes, c.length, "r"); }), HasSubstr(c.error));
  }
}

}  // namespace
