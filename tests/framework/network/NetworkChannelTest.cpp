#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "NetworkFixture.h"
#include "engine/frame/Time.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/reference/ReferencePool.h"

using namespace NetworkTest;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

Reflect::Ref<TestPacket> packet(const std::string& text) {
  auto p = Reflect::MakeRef<TestPacket>();
  p->text = text;
  return p;
}

std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> frames) {
  std::vector<std::uint8_t> all;
  for (const auto& f : frames) all.insert(all.end(), f.begin(), f.end());
  return all;
}

using NetworkChannelTest = NetworkFixture;

}  // namespace

TEST_F(NetworkChannelTest, ReceivedFramesReachTheirHandlerInOrderOnTheMainThread) {
  Framework::NetworkChannel* channel = Open();
  ConnectToPeer(channel);
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> handledOn;
  handlerOf->onText = [&](const std::string&) { handledOn.push_back(std::this_thread::get_id()); };

  peer.Write(joined({Frame("one"), Frame("two")}));
  std::vector<std::uint8_t> three = Frame("three, split in three writes");
  peer.WriteAlone({three.begin(), three.begin() + 2});
  peer.WriteAlone({three.begin() + 2, three.begin() + 9});
  peer.Write({three.begin() + 9, three.end()});

  ASSERT_TRUE(RunUntil([&] { return texts.size() == 3; }));
  EXPECT_THAT(texts, ElementsAre("one", "two", "three, split in three writes"));
  EXPECT_THAT(handledOn, ElementsAre(mainThread, mainThread, mainThread));
  EXPECT_THAT(raised, ElementsAre("connected"));
  EXPECT_EQ(helper->channel, channel);
  // Headers and packets went back to the pool once decoded and handled.
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<TestPacketHeader>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<TestPacket>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetReleaseCount<TestPacket>(), 3u);
}

TEST_F(NetworkChannelTest, SentPacketsGoOutSerializedEvenWhenTheChannelClosesRightAfter) {
  Framework::NetworkChannel* channel = Open();
  ConnectToPeer(channel);

  channel->Send(packet("hello"));
  channel->Send(packet("bye"));
  channel->Close();
  EXPECT_FALSE(channel->Connected());

  EXPECT_EQ(peer.Read(16), joined({Frame("hello"), Frame("bye")}));
  EXPECT_TRUE(peer.SeesEndOfStream());
  Frames(1);
  EXPECT_THAT(raised, ElementsAre("connected", "closed"));
}

// Far more than the socket takes at once, sent while the peer reads nothing:
// the rest goes out on later frames, and what is left at closing goes out
// before the end of the stream, all in order.
TEST_F(NetworkChannelTest, WhatTheSocketCannotTakeYetGoesOutInOrderLaterAndBeforeClosing) {
  Framework::NetworkChannel* channel = Open();
  ConnectToPeer(channel);
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 400; ++i) {
    std::string text(40000, static_cast<char>('a' + i % 26));
    std::vector<std::uint8_t> frame = Frame(text);
    expected.insert(expected.end(), frame.begin(), frame.end());
    channel->Send(packet(text));
    if (i % 50 == 0) Frames(1);
  }
  channel->Close();

  EXPECT_EQ(peer.Read(expected.size()), expected);
  EXPECT_TRUE(peer.SeesEndOfStream());
  Frames(1);
  EXPECT_THAT(raised, ElementsAre("connected", "closed"));
}

TEST_F(NetworkChannelTest, SendOnAChannelThatIsNotConnectedIsAnErrorAndSendsNothing) {
  Framework::NetworkChannel* channel = Open();
  channel->Send(packet("early"));
  Frames(1);
  EXPECT_THAT(raised, ElementsAre("error SendError: Network channel 'main' is not connected."));

  ConnectToPeer(channel);
  channel->Send(packet("late"));
  Frames(1);
  EXPECT_EQ(peer.Read(8), Frame("late"));
}

TEST_F(NetworkChannelTest, RefusedConnectionIsAConnectErrorAndTheChannelCanConnectAgain) {
  int unused = 0;
  {
    TestPeer gone;
    unused = gone.Port();
  }
  Framework::NetworkChannel* channel = Open();
  channel->Connect("127.0.0.1", unused);
  ASSERT_TRUE(RunUntil([&] { return !raised.empty(); }));
  EXPECT_THAT(raised,
              ElementsAre(HasSubstr("error ConnectError: Can not connect to 127.0.0.1:" + std::to_string(unused))));
  EXPECT_FALSE(channel->Connected());

  ConnectToPeer(channel);
  EXPECT_THAT(raised.back(), "connected");
}

TEST_F(NetworkChannelTest, ServerHangupClosesTheChannelAfterWhatItSentBefore) {
  Framework::NetworkChannel* channel = Open();
  ConnectToPeer(channel);
  peer.Write(Frame("last words"));
  peer.Hangup();

  ASSERT_TRUE(RunUntil([&] { return raised.size() == 2; }));
  EXPECT_THAT(texts, ElementsAre("last words"));
  EXPECT_THAT(raised, ElementsAre("connected", "closed"));
  EXPECT_FALSE(channel->Connected());
}

TEST_F(NetworkChannelTest, HeartBeatMissesCountUpOnUnscaledTimeAndAPacketSetsThemBack) {
  Framework::NetworkChannel* channel = Open();
  channel->SetHeartBeatInterval(1.0f);
  Engine::Time::SetTimeScale(0.25f);
  ConnectToPeer(channel);
  raised.clear();
  long connected = Engine::Time::frameCount();
  auto framesTo = [&](long n) { Frames(static_cast<int>(n - (Engine::Time::frameCount() - connected))); };

  // Frames of 0.05 s unscaled: a heartbeat every 20 frames; from the second
  // on, each finds nothing received since the one before.
  framesTo(60);
  EXPECT_EQ(helper->heartBeats, 3);
  EXPECT_THAT(raised, ElementsAre("missed 1", "missed 2"));
  EXPECT_EQ(channel->MissHeartBeatCount(), 2);
  EXPECT_EQ(peer.Read(3 * 8), joined({Frame("beat"), Frame("beat"), Frame("beat")}));

  peer.Write(Frame("pong"));
  // Waiting for the decoder first keeps the frames run while waiting few.
  ASSERT_TRUE(helper->WaitDecoded(1));
  ASSERT_TRUE(RunUntil([&] { return texts.size() == 1; }));
  EXPECT_EQ(channel->MissHeartBeatCount(), 0);
  // The heartbeat after the packet is no miss; the one after that is the first again.
  framesTo(100);
  EXPECT_EQ(helper->heartBeats, 5);
  EXPECT_THAT(raised, ElementsAre("missed 1", "missed 2", "missed 1"));
}

TEST_F(NetworkChannelTest, DestroyingTheChannelFromItsHandlerStopsItsDispatchAtOnce) {
  Framework::NetworkChannel* channel = Open();
  Reflect::Handle<Framework::NetworkChannel> handle(channel);
  ConnectToPeer(channel);
  handlerOf->onText = [&](const std::string&) { EXPECT_TRUE(network->DestroyNetworkChannel("main")); };

  peer.Write(joined({Frame("a"), Frame("b"), Frame("c")}));
  ASSERT_TRUE(RunUntil([&] { return !texts.empty(); }));
  Frames(2);

  EXPECT_THAT(texts, ElementsAre("a"));
  EXPECT_TRUE(handle.IsNull());
  EXPECT_EQ(helper->shutdowns, 1);
  EXPECT_FALSE(network->HasNetworkChannel("main"));
  EXPECT_TRUE(peer.SeesEndOfStream());
}

TEST_F(NetworkChannelTest, NothingReceivedIsHandledOnceTheChannelIsDestroyed) {
  Framework::NetworkChannel* channel = Open();
  ConnectToPeer(channel);
  peer.Write(joined({Frame("x"), Frame("y")}));
  ASSERT_TRUE(helper->WaitDecoded(2));
  // Decoded packets are queued right after their decoding.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));

  EXPECT_TRUE(network->DestroyNetworkChannel("main"));
  EXPECT_FALSE(network->DestroyNetworkChannel("main"));
  Frames(3);
  EXPECT_TRUE(texts.empty());
  EXPECT_THAT(raised, ElementsAre("connected"));
}

TEST_F(NetworkChannelTest, DestroyingTheComponentClosesEverySocketAndShutsEveryHelper) {
  TestPeer second;
  Framework::NetworkChannel* first = Open("first");
  auto otherHelper = Reflect::MakeRef<TestChannelHelper>();
  Framework::NetworkChannel* other = network->CreateNetworkChannel("second", otherHelper);
  ConnectToPeer(first);
  other->Connect("127.0.0.1", second.Port());
  ASSERT_TRUE(second.Accept());
  ASSERT_TRUE(RunUntil([&] { return other->Connected(); }));

  Engine::Object::DestroyImmediate(network);
  EXPECT_EQ(helper->shutdowns, 1);
  EXPECT_EQ(otherHelper->shutdowns, 1);
  EXPECT_TRUE(peer.SeesEndOfStream());
  EXPECT_TRUE(second.SeesEndOfStream());
}

TEST_F(NetworkChannelTest, NamesHandlerIdsAndConnectionsAreNotTakenTwice) {
  Framework::NetworkChannel* channel = Open();
  EXPECT_THROW(network->CreateNetworkChannel("main", Reflect::MakeRef<TestChannelHelper>()),
               Framework::GameFrameworkException);
  EXPECT_THROW(network->CreateNetworkChannel("none", nullptr), Framework::GameFrameworkException);
  EXPECT_THROW(channel->RegisterHandler(std::make_unique<TestPacketHandler>(texts)), Framework::GameFrameworkException);
  EXPECT_EQ(network->NetworkChannelCount(), 1);

  ConnectToPeer(channel);
  EXPECT_THROW(channel->Connect("127.0.0.1", peer.Port()), Framework::GameFrameworkException);
  EXPECT_THROW(channel->SetHeartBeatInterval(-1), std::invalid_argument);
}

TEST_F(NetworkChannelTest, AServerFasterThanTheClientFillsItsSocketNotTheClientsMemory) {
  Framework::NetworkChannel* channel = Open();
  // Hundreds of frame steps pass: no heartbeat may reach the peer, whose
  // hangup with unread bytes would be a reset.
  channel->SetHeartBeatInterval(0);
  ConnectToPeer(channel);
  // 32 MB of 20-byte frames, each text its index: they reach the queue's
  // packet limit long before its byte limit.
  constexpr std::size_t kFrames = 1600000;
  std::vector<std::uint8_t> flood;
  flood.reserve(20 * kFrames);
  char text[21];
  for (std::size_t i = 0; i < kFrames; ++i) {
    std::snprintf(text, sizeof text, "%016zu", i);
    std::vector<std::uint8_t> frame = Frame(text);
    flood.insert(flood.end(), frame.begin(), frame.end());
  }

  // No frame step runs: the network thread takes one queue's worth and stops
  // reading, so what the server can write is that and the socket buffers (a
  // few MB, as the kernel tunes them).
  std::size_t written = peer.WriteUntilStalled(flood);
  EXPECT_LT(written, flood.size() / 2);

  // Each frame step handles a bounded share, in order, and the rest follows.
  std::thread rest([&] { peer.Write({flood.begin() + static_cast<std::ptrdiff_t>(written), flood.end()}); });
  std::size_t next = 0;
  std::size_t largestStep = 0;
  bool inOrder = true;
  handlerOf->onText = [&](const std::string& t) { inOrder = inOrder && std::stoul(t) == next++; };
  // Hundreds of steps: the usual five seconds is too short on a slow or sanitized build.
  bool all = TestSupport::PlayerFrames::RunUntil(
      player,
      [&] {
        largestStep = std::max(largestStep, texts.size());
        texts.clear();
        return next == kFrames;
      },
      90, std::chrono::milliseconds(1));
  rest.join();
  EXPECT_TRUE(all) << next << " of " << kFrames;
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(largestStep, Framework::NetworkChannel::kMaxPacketsPerFrame);
  peer.Hangup();
  ASSERT_TRUE(RunUntil([&] { return !channel->Connected(); }));
  EXPECT_THAT(raised, ElementsAre("connected", "closed"));
}

TEST_F(NetworkChannelTest, PacketsLeftForLaterFrameStepsAreDroppedWhenTheChannelCloses) {
  Framework::NetworkChannel* channel = Open();
  ConnectToPeer(channel);
  const std::size_t perStep = Framework::NetworkChannel::kMaxPacketsPerFrame;
  std::vector<std::uint8_t> backlog;
  for (std::size_t i = 0; i < 2 * perStep; ++i) {
    std::vector<std::uint8_t> frame = Frame("old " + std::to_string(i));
    backlog.insert(backlog.end(), frame.begin(), frame.end());
  }
  peer.Write(backlog);
  ASSERT_TRUE(helper->WaitDecoded(2 * perStep));
  ASSERT_TRUE(RunUntil([&] { return texts.size() >= perStep; }));
  const std::size_t handled = texts.size();
  ASSERT_LT(handled, 2 * perStep);

  channel->Close();
  channel->Connect("127.0.0.1", peer.Port());
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(RunUntil([&] { return channel->Connected(); }));
  peer.Write(Frame("new"));
  ASSERT_TRUE(RunUntil([&] { return texts.size() > handled; }));
  Frames(2);
  EXPECT_EQ(texts.size(), handled + 1);
  EXPECT_EQ(texts.back(), "new");
}
