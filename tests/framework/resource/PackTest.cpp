/*
 * Writes small pack files and checks what PackReader accepts, returns and refuses. SetUp writes a
 * good pack for each test, which then reads it, flips a byte in it or overwrites it with altered
 * bytes. The tests rely on the layout of magic, format number, length of the version list, the
 * list itself and then the resource bytes. Errors in the layout must show on Open, while a changed
 * resource byte shows only when that resource is read.
 */
#include "framework/resource/PackReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "TestContent.h"
#include "support/TempFolder.h"
#include "framework/resource/PackFormat.h"
#include "framework/resource/ResourceError.h"
#include "pack/VersionListWriter.h"

namespace {

namespace fs = std::filesystem;
using Framework::PackReader;
using testing::HasSubstr;

class PackTest : public testing::Test {
 protected:
  void SetUp() override { content.WritePack(path); }

  // Changes one byte of the pack file at `offset` from its end.
  void Damage(std::size_t fromEnd) {
    // Opened for both reading and writing without truncation, so the other bytes stay as they are.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(-static_cast<std::streamoff>(fromEnd), std::ios::end);
    char c = 0;
    file.get(c);
    // Reading moved the position on by one, and a stream needs a seek between a read and a write.
    file.seekp(-static_cast<std::streamoff>(fromEnd), std::ios::end);
    // Flipping one bit makes the byte differ whatever it was, and the file keeps its length.
    file.put(static_cast<char>(c ^ 0x20));
  }

  // Gives the message of the ResourceError. If the pack opens, the test fails and the empty result
  // matches none of the expected texts.
  std::string OpenError() {
    try {
      PackReader::Open(path);
    } catch (const Framework::ResourceError& e) {
      return e.what();
    }
    ADD_FAILURE() << "the pack opened";
    return {};
  }

  // The order matters: `path` is built from `temp`, and `content` takes `key`, so each must be
  // declared after what it uses.
  TestSupport::TempFolder temp;
  fs::path path = temp.Path() / "resources.pack";
  GameTool::Ed25519PrivateKey key = GameTool::Ed25519PrivateKey::Generate();
  FrameworkTest::TestContent content{
      {{"Assets/a.bytes", "alpha"}, {"Assets/b/c.txt", ""}, {"Assets/z.json", "{\"z\":1}"}}, 3, key};
};

TEST_F(PackTest, EveryResourceReadsBackAsWritten) {
  PackReader pack = PackReader::Open(path);
  EXPECT_EQ(pack.List().InternalResourceVersion(), 3);
  ASSERT_EQ(pack.List().Resources().size(), 3u);
  // Contents and list entries are paired by index. The second resource is empty and must still be
  // held and read back.
  for (std::size_t i = 0; i < content.contents.size(); ++i) {
    const Framework::ResourceInfo& r = content.list.Resources()[i];
    EXPECT_TRUE(pack.Holds(r));
    EXPECT_EQ(pack.Read(r), content.contents[i]) << r.name;
  }
  // Same name but one bit of the hash changed: a pack holds a resource only if the hash matches
  // too.
  Framework::ResourceInfo other = content.list.Resources()[0];
  other.hashCode ^= 1;
  EXPECT_FALSE(pack.Holds(other));
  EXPECT_THROW(pack.Read(other), Framework::ResourceError);
}

TEST_F(PackTest, ADamagedResourceIsNamedWhenRead) {
  // The third byte from the end is the ":".
  Damage(3);  // inside the last resource, "{\"z\":1}"
  PackReader pack = PackReader::Open(path);
  try {
    pack.Read(content.list.Resources()[2]);
    FAIL() << "a damaged resource read";
  } catch (const Framework::ResourceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("'Assets/z.json' is damaged"));
  }
  // Damage to one resource leaves the others readable.
  EXPECT_EQ(pack.Read(content.list.Resources()[0]), content.contents[0]);
}

TEST_F(PackTest, ABrokenPackDoesNotOpen) {
  std::string bytes;
  {
    // The good bytes are read first, because each case below overwrites the file.
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"not a pack", "PK\x03\x04 something else entirely", "not a pack"},
      {"a later format", bytes.substr(0, 4) + std::string("\x02\0\0\0", 4) + bytes.substr(8), "pack format 2"},
      {"truncated", bytes.substr(0, bytes.size() - 1), "'Assets/z.json' (7 bytes at offset"},
      {"trailing bytes", bytes + "x", "its version list describes"},
      {"cut in the list", bytes.substr(0, 40), "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // pack is opened.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_THAT(OpenError(), testing::AllOf(HasSubstr(path.string()), HasSubstr(c.error)));
  }
}

TEST_F(PackTest, LengthsThatWouldWrapPastTheFileSizeAreRefused) {
  // 2^63-1 + 2^63-1 + 2 wraps to 0: a sum without a check would match a pack of no resource bytes.
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    std::vector<std::int64_t> lengths;
    std::string resourceBytes;
    const char* error;
  } cases[] = {
      {"wrapping", {kHuge, kHuge, 2}, "", "'Assets/r0' (9223372036854775807 bytes at offset"},
      {"past the end", {3, 5}, "abcdef", "'Assets/r1' (5 bytes at offset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Framework::ResourceInfo> resources;
    for (std::size_t i = 0; i < c.lengths.size(); ++i)
      resources.push_back({"Assets/r" + std::to_string(i), c.lengths[i], 0, c.lengths[i], 0, {"Assets/r" + std::to_string(i)}});
    // The real writer makes the list with the fixture's key, so the lengths are the only thing
    // wrong with the pack.
    const Reflect::Bytes listText = GameTool::VersionListWriter::Write(Framework::VersionList(3, resources), key).text;
    std::string bytes(Framework::PackFormat::kMagic, 4);
    bytes += std::string("\x01\0\0\0", 4);
    // The list length goes in as 8 bytes, lowest first: 300 becomes 2C 01 and six zeros.
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((listText.size() >> (8 * i)) & 0xFF);
    bytes += FrameworkTest::textOf(listText) + c.resourceBytes;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_THAT(OpenError(), testing::AllOf(HasSubstr(path.string()), HasSubstr(c.error),
                                            HasSubstr("runs past the end of the pack")));
  }
}

}  // namespace
