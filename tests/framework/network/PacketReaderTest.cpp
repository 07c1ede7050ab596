/*
 * Feeds bytes to a PacketReader by hand, without a socket, and checks the notices that come out.
 * Each round asks the reader for Space, copies bytes into it and reports their count to Received,
 * which decodes through the test helper and appends packets, errors and custom errors to a list.
 * The tests vary how the bytes are cut, what length a header announces, where the helper fails and
 * how many packets one call may decode. The sizes recorded by the helper show which slices the
 * reader really handed over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "TestChannelHelper.h"
#include "framework/network/PacketReader.h"
#include "reflect/Ref.h"

using Framework::ChannelNotice;
using Framework::NetworkErrorCode;
using Framework::PacketReader;
using NetworkTest::Frame;
using NetworkTest::TestChannelHelper;
using NetworkTest::TestPacket;

namespace {

using Chunks = std::vector<std::vector<std::uint8_t>>;

// Notices sorted by kind, which keeps the order within a kind but not between kinds. `goesOn` is
// the result of the last Received call and stays true if there were no chunks.
struct PacketOutcome {
  std::vector<std::string> texts;
  std::vector<std::string> errors;
  std::vector<std::string> customErrors;
  bool goesOn = true;
};

// Feeds every chunk even after Received has returned false, so `goesOn` speaks for the last chunk
// only. One notice list spans all calls, because a frame begun in one chunk may finish in a later
// one.
PacketOutcome feed(TestChannelHelper& helper, const Chunks& chunks, int maxPacketLength = 1 << 20) {
  PacketReader reader(helper, helper.PacketHeaderLength(), maxPacketLength);
  PacketOutcome outcome;
  std::vector<ChannelNotice> notices;
  for (const auto& chunk : chunks) {
    // Asked for anew for each chunk, since the room left changes with what has been received.
    std::span<std::uint8_t> space = reader.Space();
    EXPECT_GE(space.size(), chunk.size());
    std::copy(chunk.begin(), chunk.end(), space.begin());
    outcome.goesOn = reader.Received(chunk.size(), notices);
  }
  for (ChannelNotice& n : notices) {
    if (n.kind == ChannelNotice::Kind::Packet) outcome.texts.push_back(static_cast<TestPacket&>(*n.packet).text);
    if (n.kind == ChannelNotice::Kind::Error) outcome.errors.push_back(n.message);
    // The cast throws unless the data is a std::string, which is what the test helper stores.
    if (n.kind == ChannelNotice::Kind::CustomError)
      outcome.customErrors.push_back(std::any_cast<std::string>(n.customErrorData));
  }
  return outcome;
}

std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& frames) {
  std::vector<std::uint8_t> all;
  for (const auto& f : frames) all.insert(all.end(), f.begin(), f.end());
  return all;
}

// A bare big-endian length with no body, for announcing sizes that Frame could only write with a
// real text: 65 becomes 00 00 00 41.
std::vector<std::uint8_t> header(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

class PacketReaderTest : public testing::Test {
 protected:
  void SetUp() override { NetworkTest::RegisterTestTypes(); }
  Reflect::Ref<TestChannelHelper> helper = Reflect::MakeRef<TestChannelHelper>();
};

}  // namespace

TEST_F(PacketReaderTest, EveryWayTheBytesArriveDecodesTheSameFramesFromExactSlices) {
  const std::vector<std::uint8_t> stream = joined({Frame("ab"), Frame(""), Frame("hello world")});
  const std::vector<std::string> texts = {"ab", "", "hello world"};
  // A header of 4 and then its body, three times, 25 bytes in all. The empty frame still hands
  // over a body slice of size 0.
  const std::vector<std::size_t> slices = {4, 2, 4, 0, 4, 11};

  // Makes 26 ways: the whole stream, 24 cuts in two, and one byte at a time. A cut at 3 splits the
  // first header, one at 4 falls between header and body, and one at 5 splits the body.
  std::vector<Chunks> ways = {{stream}};
  for (std::size_t cut = 1; cut < stream.size(); ++cut)
    ways.push_back({{stream.begin(), stream.begin() + cut}, {stream.begin() + cut, stream.end()}});
  Chunks bytewise;
  for (std::uint8_t b : stream) bytewise.push_back({b});
  ways.push_back(bytewise);

  for (std::size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE("way " + std::to_string(i) + " of " + std::to_string(ways.size()));
    // A new helper for each way, because its recorded sizes add up over its lifetime.
    auto h = Reflect::MakeRef<TestChannelHelper>();
    PacketOutcome outcome = feed(*h, ways[i]);
    EXPECT_EQ(outcome.texts, texts);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(h->HandedSizes(), slices);
  }
}

TEST_F(PacketReaderTest, AnnouncedLengthOutsideTheLimitIsAnErrorNamingItAndEndsDecoding) {
  struct Case {
    std::uint32_t wire;
    const char* shown;
  };
  // With a limit of 64, these are a length that turns negative as an int, the first one too large,
  // and one far too large. None starts with 0x7E or 0x7F, which the helper treats specially.
  for (Case c : {Case{0xFFFFFFFFu, "-1"}, Case{65, "65"}, Case{0x00FFFFFFu, "16777215"}}) {
    SCOPED_TRACE(c.shown);
    auto h = Reflect::MakeRef<TestChannelHelper>();
    PacketReader reader(*h, 4, 64);
    std::vector<ChannelNotice> notices;
    std::vector<std::uint8_t> bytes = joined({header(c.wire), Frame("after")});
    std::copy(bytes.begin(), bytes.end(), reader.Space().begin());
    EXPECT_FALSE(reader.Received(bytes.size(), notices));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].errorCode, NetworkErrorCode::DeserializePacketHeaderError);
    // The space after the number keeps "65" from matching a longer number such as 655.
    EXPECT_NE(notices[0].message.find(std::string("Packet length ") + c.shown + " "), std::string::npos)
        << notices[0].message;
    // No room was made for the largest announced body, and the frame after it was not looked at.
    EXPECT_LT(reader.Space().size(), 0x00FFFFFFu);
    EXPECT_EQ(h->HandedSizes(), std::vector<std::size_t>{4});
  }
}

TEST_F(PacketReaderTest, HelperFailuresAreErrorsWhileCustomErrorDataLetsDecodingGoOn) {
  // The header 7E 00 00 03 yields custom data and still a length of 3, so "one" arrives as a
  // packet too.
  PacketOutcome custom = feed(*helper, {joined({Frame("one", 0x7E), Frame("two")})});
  EXPECT_EQ(custom.customErrors, std::vector<std::string>{"custom"});
  EXPECT_EQ(custom.texts, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(custom.goesOn);

  PacketOutcome badHeader = feed(*helper, {joined({Frame("x", 0x7F), Frame("never")})});
  EXPECT_EQ(badHeader.errors, std::vector<std::string>{"Can not deserialize packet header: header refused"});
  EXPECT_TRUE(badHeader.texts.empty());
  EXPECT_FALSE(badHeader.goesOn);

  // The packet decoded before the failure stays in the notices; only what follows the refused body
  // is dropped.
  PacketOutcome badBody = feed(*helper, {joined({Frame("before"), Frame("throw"), Frame("never")})});
  EXPECT_EQ(badBody.texts, std::vector<std::string>{"before"});
  EXPECT_EQ(badBody.errors, std::vector<std::string>{"Can not deserialize packet: body refused"});
  EXPECT_FALSE(badBody.goesOn);
}

TEST_F(PacketReaderTest, RoomForALargeAnnouncedBodyGrowsOnlyWithTheBytesThatCome) {
  PacketReader reader(*helper, 4, INT_MAX);
  std::vector<ChannelNotice> notices;
  auto deliver = [&](const std::vector<std::uint8_t>& bytes) {
    std::span<std::uint8_t> space = reader.Space();
    ASSERT_GE(space.size(), bytes.size());
    std::copy(bytes.begin(), bytes.end(), space.begin());
    EXPECT_TRUE(reader.Received(bytes.size(), notices));
  };
  // A header alone announcing nearly 2 GiB gets no more room than usual.
  deliver(header(0x7D000000u));
  EXPECT_LE(reader.Space().size(), std::size_t{1} << 20);

  PacketReader large(*helper, 4, INT_MAX);
  // 3 MiB in pieces of 64 KiB takes 48 rounds.
  const std::size_t body = 3 << 20;
  const std::vector<std::uint8_t> piece(64 * 1024, 'x');
  std::size_t arrived = 0;
  std::copy_n(header(body).begin(), 4, large.Space().begin());
  EXPECT_TRUE(large.Received(4, notices));
  while (arrived < body) {
    std::span<std::uint8_t> space = large.Space();
    // Until 512 KiB have arrived the bound is 1 MiB, then twice what has come: after 1 MiB of
    // body, at most 2 MiB of room. `arrived` leaves out the 4 header bytes.
    EXPECT_LE(space.size(), std::max<std::size_t>(2 * arrived, std::size_t{1} << 20)) << arrived;
    std::copy(piece.begin(), piece.end(), space.begin());
    EXPECT_TRUE(large.Received(piece.size(), notices));
    arrived += piece.size();
  }
  // The list is shared with the first reader, which got only a header and so added nothing; the
  // one notice is the finished large packet.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(static_cast<TestPacket&>(*notices[0].packet).text, std::string(body, 'x'));
}

TEST_F(PacketReaderTest, ABoundedCallDecodesThatManyPacketsAndLeavesTheRestForTheNextInOrder) {
  PacketReader reader(*helper, 4, 64);
  std::vector<std::uint8_t> bytes = joined({Frame("1"), Frame("2", 0x7E), Frame("3"), Frame("4"), Frame("5")});
  // Each frame is 5 bytes, so 23 of 25 remain and the last frame has only 3 of its 4 header bytes.
  bytes.resize(bytes.size() - 2);  // the last frame has not all arrived
  std::copy(bytes.begin(), bytes.end(), reader.Space().begin());
  std::vector<std::vector<std::string>> calls;
  // The first call brings all the bytes; the two with a count of 0 bring none and only go on
  // decoding what is already held.
  for (std::size_t count : {bytes.size(), std::size_t{0}, std::size_t{0}}) {
    std::vector<ChannelNotice> notices;
    EXPECT_TRUE(reader.Received(count, notices, 2));
    std::vector<std::string> seen;
    for (ChannelNotice& n : notices)
      seen.push_back(n.kind == ChannelNotice::Kind::Packet ? static_cast<TestPacket&>(*n.packet).text : "custom");
    calls.push_back(seen);
  }
  // The custom notice does not count towards the limit of 2, so the first call gives three
  // notices.
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"1", "custom", "2"}, {"3", "4"}, {}}));
  EXPECT_FALSE(reader.HoldsWholePart());
  EXPECT_TRUE(reader.MidFrame());
}
