// The program's channel helper, packets and SendMessage, driven from scripts
// over a real socket to a raw peer on 127.0.0.1 that sends and checks bytes
// exactly, malformed frames included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NetClientFixture.h"
#include "framework/reference/ReferencePool.h"
#include "framework/network/PacketReader.h"
#include "support/TestPeer.h"
#include "game/net/BytesPacket.h"
#include "game/net/JsonPacket.h"
#include "game/net/JsonPacketHandler.h"
#include "game/net/MessageFrame.h"
#include "game/net/NetworkChannelHelper.h"
#include "game/net/PacketHeader.h"
#include "game/script/CryptUtility.h"
#include "game/script/OpenSslTool.h"
#include "game/script/TestData.h"

using Game::Runtime::CryptUtility;
using Game::Runtime::MessageFrame;
using TestSupport::TestPeer;
using Reflect::Bytes;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Running this again empties `received` as well as redefining NetMsg, the global function that
// gets the text of each decoded message.
const char* kReceive = "received = {} function NetMsg(json) received[#received + 1] = json end";

// The default key is evaluated at each call, so a frame is encrypted with the message key in force
// at that moment. Tests that change the key have to build their frames after the change, or pass
// the key.
Bytes frameOf(const std::string& text, const std::string& key = CryptUtility::NetMsgPassWord()) {
  return MessageFrame::Encode(text, key);
}

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Joins the client scene to a raw peer: Lua works the channel on one side, and the test reads and
// writes bytes on the other. The Lua global `ch` is the channel under test, and Connected and the
// later script snippets refer to it, so opening another channel redirects them.
class NetworkChannelHelperTest : public NetTest::NetClientFixture {
 protected:
  // A channel made and connected by script, as game scripts do.
  void OpenFromScript(const std::string& name) {
    // The peer accepts first, and then frames run until the script side reports the connection. A
    // failed ASSERT leaves only this helper, not the test that called it.
    Run("ch = Game.Runtime.ClientApp.Network:CreateNetworkChannel('" + name +
        "', Game.Runtime.NetworkChannelHelper())\n"
        "ch:Connect('127.0.0.1', " +
        std::to_string(peer.Port()) + ")");
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(RunUntil([&] { return Connected(); }));
  }
  // Looks `ch` up on each call. Once that channel has been destroyed, reading the property is a
  // script error rather than false.
  bool Connected() { return Run("return ch.Connected")[0].AsBool(); }
  std::vector<std::string> Received() {
    std::vector<std::string> texts;
    // table.unpack turns the list into separate return values, one Variant for each message. An
    // empty list returns none and gives an empty vector.
    for (const Reflect::Variant& v : Run("return table.unpack(received)")) texts.push_back(v.AsString());
    return texts;
  }

  // After a channel named "bad" failed: it goes, and a new one carries a message.
  void ExpectTheNextChannelWorks() {
    // The peer drops its old connection before OpenFromScript has it accept the next one.
    peer.Hangup();
    Run("Game.Runtime.ClientApp.Network:DestroyNetworkChannel('bad')");
    OpenFromScript("next");
    peer.Write(frameOf("{\"after\":true}"));
    // Relies on kReceive having run and on `received` being empty at this point; otherwise the
    // wait would end at once on an older message.
    ASSERT_TRUE(RunUntil([&] { return !Received().empty(); }));
    EXPECT_THAT(Received(), ElementsAre("{\"after\":true}"));
    // Empties the list and removes the channel, so that a loop can call this helper again under
    // the same name.
    Run("received = {} Game.Runtime.ClientApp.Network:DestroyNetworkChannel('next')");
    peer.Hangup();
  }

  TestPeer peer;
};

}  // namespace

TEST_F(NetworkChannelHelperTest, ScriptsDriveTheChannelThroughItsFixedNames) {
  Run(kReceive);
  OpenFromScript("main");
  Run("ch.HeartBeatInterval = 2.5");
  EXPECT_EQ(Run("return ch.HeartBeatInterval")[0].AsFloat(), 2.5);

  Run("ch:SendMessage('{}')");
  Frames(1);
  // "{}" is padded to 16 bytes, and the length field adds 4.
  Bytes sent = peer.Read(20);
  ASSERT_EQ(sent.size(), 20u);
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 4), (Bytes{0x00, 0x00, 0x00, 0x10}));
  EXPECT_EQ(Bytes(sent.begin() + 4, sent.end()),
            GameTest::OpenSslTool::Enc(GameTest::BytesOf("{}"), CryptUtility::NetMsgPassWord(), false));

  // A script's own packet goes out exactly as it stands, well-formed or not.
  Run("local p = Game.Runtime.BytesPacket() p.bytes = '\\0\\0\\0\\5hello' ch:Send(p)");
  Frames(1);
  // The length is given explicitly because the text contains zero bytes. A length field of 5 is
  // one that MessageFrame::ReadLength would refuse, so scripts' own packets are not checked as
  // frames.
  EXPECT_EQ(peer.Read(9), GameTest::BytesOf(std::string("\0\0\0\5hello", 9)));

  const std::string text = "{\"say\":\"h\xC3\xA9llo \xE4\xBD\xA0\xE5\xA5\xBD\"}";
  peer.Write(frameOf(text));
  ASSERT_TRUE(RunUntil([&] { return !Received().empty(); }));
  EXPECT_THAT(Received(), ElementsAre(text));

  Run("ch:Close()");
  // The property turns false as soon as Close returns, before another frame runs, while the
  // "closed" line is checked after one.
  EXPECT_FALSE(Connected());
  EXPECT_TRUE(peer.SeesEndOfStream());
  Frames(1);
  EXPECT_THAT(raised, ElementsAre("connected main", "closed main"));
}

TEST_F(NetworkChannelHelperTest, EveryWayTheFramesArriveTheSameMessagesAreDecoded) {
  const std::string first(40, 'a');  // a 48-byte body: the length field reads 00 00 00 30
  const Bytes stream = joined({frameOf(first), frameOf("{}")});
  ASSERT_EQ(Bytes(stream.begin(), stream.begin() + 4), (Bytes{0x00, 0x00, 0x00, 0x30}));
  auto helper = Reflect::MakeRef<Game::Runtime::NetworkChannelHelper>();

  // The stream is 52 + 20 = 72 bytes, so the cuts run from 0 to 71. They split each length field
  // and each body at every position, and also fall exactly between the two frames.
  for (std::size_t cut = 0; cut < stream.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    // A new reader for each cut, so no half-read frame carries over from the previous round.
    Framework::PacketReader reader(*helper, helper->PacketHeaderLength(), 1 << 20);
    std::vector<Framework::ChannelNotice> notices;
    for (auto [from, to] : {std::pair{std::size_t{0}, cut}, std::pair{cut, stream.size()}}) {
      // Space() is asked again for each part and must have room for all of it, up to 72 bytes when
      // the cut is 0. In that round the first part is empty, and Received must accept a count of
      // zero.
      std::copy(stream.begin() + from, stream.begin() + to, reader.Space().begin());
      ASSERT_TRUE(reader.Received(to - from, notices));
    }
    std::vector<std::string> texts;
    // One call can complete both frames, so the notices are collected over both parts. The
    // unchecked cast holds only while each notice carries a JsonPacket.
    for (auto& n : notices) texts.push_back(static_cast<Game::Runtime::JsonPacket&>(*n.packet).JsonData);
    EXPECT_THAT(texts, ElementsAre(first, "{}"));
  }
}

TEST_F(NetworkChannelHelperTest, BadFramesAreChannelErrorsThatCloseTheChannelAndTheNextChannelWorks) {
  struct Bad {
    const char* name;
    Bytes bytes;
    std::string error;
  };
  // Test keys, for which a body under the other one fails the padding check.
  CryptUtility::SetNetMsgPassWord(GameTest::TestKey(16, 2));
  // Built after the key change, because frameOf uses the current key for the body that is not
  // UTF-8. 0x01000010 is 16777232, a proper multiple of 16, so that row can only fail on the
  // channel's limit of 16777216.
  const std::vector<Bad> cases = {
      {"zero length", {0, 0, 0, 0}, "packet length 0 is not a positive multiple of 16"},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xF0}, "packet length -16 is not a positive multiple of 16"},
      {"length not a multiple of 16", joined({{0, 0, 0, 20}, Bytes(20, 1)}), "packet length 20 is not a positive"},
      {"length above 16 MiB", {0x01, 0x00, 0x00, 0x10}, "Packet length 16777232 is out of range 0..16777216."},
      {"body under another key", frameOf("{}", GameTest::TestKey(16, 3)), "packet body of 16 bytes does not decrypt"},
      {"body that is not UTF-8", frameOf("\xC3\x28"), "packet text is not UTF-8 (byte 0 of 2)"},
  };
  Run(kReceive);
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.name);
    raised.clear();
    OpenFromScript("bad");
    peer.Write(bad.bytes);
    ASSERT_TRUE(RunUntil([&] { return Raised("closed bad"); }));
    // Exactly "connected", "error" and "closed", in that order; the count is asserted first
    // because the next lines index the second entry.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_THAT(raised[1], HasSubstr("error bad: "));
    EXPECT_THAT(raised[1], HasSubstr(bad.error));
    EXPECT_FALSE(Connected());
    // Seen from the other end: the client really closed its socket and did not just mark the
    // channel as closed.
    EXPECT_TRUE(peer.SeesEndOfStream());
    ExpectTheNextChannelWorks();
  }
}

// A server that misbehaves on the wire ends its channel with an error saying
// how, logged once under the channel's name, and the next channel works.
TEST_F(NetworkChannelHelperTest, ServerFaultsCloseTheChannelWithTheirErrorAndTheClientGoesOn) {
  struct Fault {
    const char* name;
    std::string setup;  // run on the channel before it connects
    std::function<void(TestPeer&)> act;
    std::vector<std::string> events;  // after "connected bad"
  };
  const std::string server = "127.0.0.1:" + std::to_string(peer.Port());
  // Seven bytes of text make a 16-byte body and a 20-byte frame; the cut-off cases below send only
  // its first bytes.
  const Bytes frame = frameOf("{\"n\":1}");
  const std::vector<Fault> faults = {
      {"closing mid-frame", "",
       [&](TestPeer& p) {
         // Ten bytes are the whole length field and 6 of the 16 body bytes, so the hangup comes
         // inside the body.
         p.Write({frame.begin(), frame.begin() + 10});
         p.Hangup();
       },
       {"error bad: Connection to " + server + " closed in the middle of a frame.", "closed bad"}},
      {"resetting", "",
       [&](TestPeer& p) {
         // Three bytes do not even complete the length field; the reset is reported with the
         // system's own error text.
         p.WriteAlone({frame.begin(), frame.begin() + 3});
         p.Reset();
       },
       {"error bad: Can not receive from " + server + ": Connection reset by peer", "closed bad"}},
      {"a length of 0x7FFFFFFF", "", [](TestPeer& p) { p.Write({0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3}); },
       {"error bad: Can not deserialize packet header: packet length 2147483647 is not a positive multiple of 16",
        "closed bad"}},
      {"the longest length allowed, then a megabyte and a hangup", "ch.MaxPacketLength = 2147483647",
       [](TestPeer& p) {
         // With the limit raised, 0x7FFFFFF0 is an acceptable length, so the channel goes on
         // waiting for 2147483632 bytes. The hangup after one mebibyte is therefore a broken frame
         // and not a bad length.
         p.Write(joined({{0x7F, 0xFF, 0xFF, 0xF0}, Bytes(1 << 20, 7)}));
         p.Hangup();
       },
       {"error bad: Connection to " + server + " closed in the middle of a frame.", "closed bad"}},
      {"24 MB of garbage", "",
       [](TestPeer& p) {
         // The first four bytes, 0xA5A5A5A5, read as a signed number give -1515870811. The write
         // has to stall before a third of the data, 8 MiB, has gone out.
         const Bytes garbage(24 << 20, 0xA5);
         // The channel reads no further than the first frame header.
         EXPECT_LT(p.WriteUntilStalled(garbage), garbage.size() / 3);
       },
       {"error bad: Can not deserialize packet header: packet length -1515870811 is not a positive multiple of 16",
        "closed bad"}},
      {"one byte a frame step", "ch.HeartBeatInterval = 0.1",
       [&](TestPeer& p) {
         // Heartbeats every other step: the second one missed closes the channel.
         for (int i = 0; i < 8 && !Raised("closed bad"); ++i) {
           // At most 8 of the frame's 20 bytes are sent, so no message is ever complete. The
           // expected events show that single bytes do not stop missed heartbeats from adding up.
           p.WriteAlone({frame[static_cast<std::size_t>(i)]});
           Frames(1);
         }
       },
       {"missed 1 bad", "missed 2 bad", "closed bad"}},
  };
  Run(kReceive);
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    raised.clear();
    log.clear();
    // The setup line runs between creation and Connect, so its settings are in place before the
    // first byte arrives. The name 'bad' is free again each round because
    // ExpectTheNextChannelWorks destroys the previous one.
    Run("ch = Game.Runtime.ClientApp.Network:CreateNetworkChannel('bad', Game.Runtime.NetworkChannelHelper())\n" +
        fault.setup + "\nch:Connect('127.0.0.1', " + std::to_string(peer.Port()) + ")");
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(RunUntil([&] { return Connected(); }));
    fault.act(peer);
    ASSERT_TRUE(RunUntil([&] { return Raised("closed bad"); }));
    std::vector<std::string> expected = {"connected bad"};
    expected.insert(expected.end(), fault.events.begin(), fault.events.end());
    // Compares the whole list, so an extra or repeated event fails as well as a missing one.
    EXPECT_EQ(raised, expected);
    EXPECT_FALSE(Connected());
    std::vector<std::string> warnings;
    for (const auto& [type, message] : log)
      if (type == Engine::LogType::Warning) warnings.push_back(message);
    // "error bad: " is 11 characters long, so substr(11) leaves the bare message. The heartbeat
    // case has "missed 1 bad" here and skips the check.
    if (expected[1].starts_with("error bad: ")) {
      EXPECT_THAT(warnings, ElementsAre("Network channel 'bad' error: " + expected[1].substr(11)));
    }
    ExpectTheNextChannelWorks();
  }
}

// What the receive side would refuse, and close the connection over, is
// refused at the send with its reason, and nothing goes out.
TEST_F(NetworkChannelHelperTest, SendMessageRefusesWhatThePeerWouldRefuseSayingWhy) {
  OpenFromScript("main");
  struct Refused {
    std::string code;
    std::string error;
  };
  // 20 * 1024 * 1024 is 20971520, and a full block of padding makes it 20971536. In the second
  // case six ASCII bytes come before the bad lead byte, and the text is 6 + 2 + 2 = 10 bytes long.
  // The doubled backslashes leave the escapes for Lua to decode.
  const std::vector<Refused> cases = {
      {"ch:SendMessage(string.rep('a', 20 * 1024 * 1024))",
       "SendMessage refused the message: Packet length 20971536 is out of range 0..16777216."},
      {"ch:SendMessage('{\"a\":\"\\xC3\\x28\"}')",
       "SendMessage refused the message: packet text is not UTF-8 (byte 6 of 10)"},
      {"ch:SendMessage('\\xED\\xA0\\x80')", "SendMessage refused the message: packet text is not UTF-8 (byte 0 of 3)"},
  };
  for (const Refused& c : cases) EXPECT_THAT(ScriptErrorOf(c.code), HasSubstr(c.error)) << c.code;
  // The limit is the channel's: 15 bytes of text make a 16-byte body, 16 make 32.
  Run("ch.MaxPacketLength = 16");
  EXPECT_THAT(ScriptErrorOf("ch:SendMessage(string.rep('b', 16))"),
              HasSubstr("SendMessage refused the message: Packet length 32 is out of range 0..16."));
  Run("ch:SendMessage(string.rep('b', 15))");
  Frames(1);
  const Bytes sent = frameOf(std::string(15, 'b'));
  // Reads from the start of the stream, so a refused message that had leaked out would arrive
  // first and break the comparison.
  EXPECT_EQ(peer.Read(sent.size()), sent);
  EXPECT_TRUE(Connected());
  // The one event is the connection itself: a refusal reaches the script as an error and raises no
  // network event.
  EXPECT_TRUE(raised.size() == 1) << raised.back();
}

// SendMessage frames every message in one pooled packet: a long message then a
// short one, and a message whose key fails, leave nothing behind in the next.
TEST_F(NetworkChannelHelperTest, SendMessageFramesEachMessageExactlyOneAfterAnother) {
  OpenFromScript("main");
  const std::string longText = "{\"t\":\"" + std::string(300, 'z') + "\"}";
  Run("ch:SendMessage('" + longText + "') ch:SendMessage('{}')");
  Frames(1);
  // The first frame is 4 + 320 bytes and the second 20, so the short message must not carry any of
  // the longer one behind it.
  const Bytes expected = joined({frameOf(longText), frameOf("{}")});
  EXPECT_EQ(peer.Read(expected.size()), expected);

  const std::string key = CryptUtility::NetMsgPassWord();
  Run("Game.Runtime.CryptUtility.NetMsgPassWord = 'short'");
  EXPECT_THAT(ScriptErrorOf("ch:SendMessage('{\"lost\":1}')"), HasSubstr("AES key must be 16, 24 or 32 bytes, got 5"));
  // Scripts and C++ set the same key. It has to be restored before the next send, and before
  // frameOf builds the expected bytes with it.
  CryptUtility::SetNetMsgPassWord(key);
  Run("ch:SendMessage('{\"n\":2}')");
  Frames(1);
  const Bytes next = frameOf("{\"n\":2}");
  EXPECT_EQ(peer.Read(next.size()), next);
  // No packet is still in use, so the send that failed on its key gave its packet back too.
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Game::Runtime::BytesPacket>(), 0u);
}

TEST_F(NetworkChannelHelperTest, SendMessageOnAChannelThatIsNotConnectedSendsAndReportsNothing) {
  Run("ch = Game.Runtime.ClientApp.Network:CreateNetworkChannel('main', Game.Runtime.NetworkChannelHelper())");
  Run("ch:SendMessage('{}')");
  Frames(2);
  EXPECT_TRUE(raised.empty());
  // The channel's own send does report it; SendMessage checks first.
  Run("ch:Send(Game.Runtime.BytesPacket())");
  Frames(1);
  EXPECT_THAT(raised, ElementsAre("error main: Network channel 'main' is not connected."));

  Run("ch:Connect('127.0.0.1', " + std::to_string(peer.Port()) + ")");
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(RunUntil([&] { return Connected(); }));
  // Both calls are in one chunk with no frame between them, so SendMessage must notice the close
  // immediately. The empty read confirms that the late message did not go out.
  Run("ch:Close() ch:SendMessage('{\"late\":1}')");
  Frames(2);
  EXPECT_TRUE(peer.Read(1).empty());
}

TEST_F(NetworkChannelHelperTest, WithoutNetMsgMessagesAreDroppedAndAFailingNetMsgIsLoggedWhileTheChannelGoesOn) {
  OpenFromScript("main");
  // No NetMsg exists yet, as kReceive has not run. The released packet is therefore the sign that
  // the message was dispatched, and the log is checked only after it.
  peer.Write(frameOf("{\"n\":1}"));
  // Dispatched packets go back to the pool.
  ASSERT_TRUE(RunUntil([] { return Framework::ReferencePool::GetReleaseCount<Game::Runtime::JsonPacket>() == 1; }));
  EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
  Run("received = {} function NetMsg(json) if json == '{\"n\":2}' then error('boom') end received[#received + 1] = "
      "json end");
  peer.Write(joined({frameOf("{\"n\":2}"), frameOf("{\"n\":3}")}));
  // Message 2 raises before it is stored, so the list first fills with message 3. Both were sent
  // in one write, which shows that the failure does not stop the messages behind it.
  ASSERT_TRUE(RunUntil([&] { return !Received().empty(); }));

  EXPECT_THAT(Received(), ElementsAre("{\"n\":3}"));
  EXPECT_TRUE(Logged(Engine::LogType::Exception, "boom")) << testing::PrintToString(log);
  EXPECT_TRUE(Connected());
  EXPECT_THAT(raised, ElementsAre("connected main"));
}

TEST_F(NetworkChannelHelperTest, AMessageKeyChangedByScriptsReachesTheDecodersByTheNextDispatch) {
  Run(kReceive);
  OpenFromScript("main");
  const std::string newKey = GameTest::TestKey(16, 21);
  const std::string oldKey = CryptUtility::NetMsgPassWord();
  Run("Game.Runtime.CryptUtility.NetMsgPassWord = '" + newKey + "'");
  // The frame gives the client a dispatch in which to pass the new key on; the peer uses that key
  // only afterwards.
  Frames(1);

  peer.Write(frameOf("{\"key\":\"new\"}", newKey));
  ASSERT_TRUE(RunUntil([&] { return !Received().empty(); }));
  EXPECT_THAT(Received(), ElementsAre("{\"key\":\"new\"}"));

  // A frame under the old key now ends the channel, so the new key replaces the old one and the
  // two are not accepted side by side.
  peer.Write(frameOf("{\"key\":\"old\"}", oldKey));
  ASSERT_TRUE(RunUntil([&] { return Raised("closed main"); }));
  EXPECT_THAT(raised[1], HasSubstr("does not decrypt"));
}

TEST_F(NetworkChannelHelperTest, EachHeartBeatCallsTheScriptsSendHeartBeatWhoseMessageGoesOut) {
  OpenFromScript("main");
  Run("ch.HeartBeatInterval = 0.1");
  // At 0.05 s a frame, two frames make one interval of 0.1 s.
  Frames(2);  // one interval without a SendHeartBeat function: nothing happens
  Run("beats = 0 function SendHeartBeat() beats = beats + 1 ch:SendMessage('{\"type\":\"heartbeat\"}') end");
  Frames(2);

  EXPECT_EQ(Global<int>("beats"), 1);
  // The text is 20 bytes, padded to 32, and the length field makes 36.
  Bytes beat = peer.Read(36);
  ASSERT_EQ(beat.size(), 36u);
  EXPECT_EQ(MessageFrame::DecodeBody(std::span(beat).subspan(4), CryptUtility::NetMsgPassWord()),
            "{\"type\":\"heartbeat\"}");
  // The empty text matches any message, so these two lines require that no error and no exception
  // was logged at all, including during the beat without a function.
  EXPECT_FALSE(Logged(Engine::LogType::Error, ""));
  EXPECT_FALSE(Logged(Engine::LogType::Exception, ""));
}

TEST_F(NetworkChannelHelperTest, ADestroyedChannelIsAScriptErrorAndItsHelperLetsGo) {
  Run("helper = Game.Runtime.NetworkChannelHelper()\n"
      "ch = Game.Runtime.ClientApp.Network:CreateNetworkChannel('main', helper)");
  // The helper holds a reference to the channel it was given to; the same field is read again
  // after the destruction to see it cleared.
  EXPECT_EQ(Run("return helper.m_NetworkChannel == ch")[0].AsBool(), true);
  EXPECT_EQ(Run("return Game.Runtime.ClientApp.Network:DestroyNetworkChannel('main')")[0].AsBool(), true);

  EXPECT_THAT(ScriptErrorOf("ch:SendMessage('{}')"), HasSubstr("destroyed Framework.NetworkChannel"));
  EXPECT_THAT(ScriptErrorOf("return ch.Connected"), HasSubstr("destroyed Framework.NetworkChannel"));
  // IsNull can still be called on a destroyed channel, unlike the calls above, so scripts can test
  // for it without catching an error.
  EXPECT_TRUE(Run("return ch:IsNull()")[0].AsBool());
  EXPECT_TRUE(Run("return helper.m_NetworkChannel == nil")[0].AsBool());
  // The helper can serve a new channel once its old one is gone.
  EXPECT_EQ(ScriptErrorOf("Game.Runtime.ClientApp.Network:CreateNetworkChannel('again', helper)"), "");
  // A helper serves one channel at a time: it became free when 'main' was destroyed, and 'again'
  // has now taken it.
  EXPECT_THAT(ScriptErrorOf("Game.Runtime.ClientApp.Network:CreateNetworkChannel('twice', helper)"),
              HasSubstr("NetworkChannelHelper already serves network channel 'again'"));
}

// Pooled packets keep their text's room for the next message, but one large
// message must not pin its room for as long as the pool lives.
TEST(JsonPacket, ClearingKeepsTheRoomOfAUsualMessageOnly) {
  Game::Runtime::JsonPacket packet;
  packet.JsonData.assign(2000, 'x');
  packet.Clear();
  EXPECT_EQ(packet.JsonData, "");
  // Two sizes are fixed: room for 2000 bytes survives Clear, and room for a mebibyte must shrink
  // below 64 KiB. Where the limit lies between them is left open.
  EXPECT_GE(packet.JsonData.capacity(), 2000u);
  packet.JsonData.assign(1 << 20, 'x');
  packet.Clear();
  EXPECT_EQ(packet.JsonData, "");
  EXPECT_LT(packet.JsonData.capacity(), 64u * 1024);
}

TEST_F(NetworkChannelHelperTest, PacketsClearAsTheWireNeedsAndOnlyBytesPacketsAreSerialized) {
  auto json = Framework::ReferencePool::Acquire<Game::Runtime::JsonPacket>();
  json->JsonData = "{}";
  auto header = Framework::ReferencePool::Acquire<Game::Runtime::PacketHeader>();
  header->SetPacketLength(48);
  auto bytes = Framework::ReferencePool::Acquire<Game::Runtime::BytesPacket>();
  bytes->bytes = {1, 2, 3};
  EXPECT_EQ(json->Id(), 1);
  EXPECT_EQ(bytes->Id(), 2);
  // The handler's id equals that of JsonPacket and differs from that of BytesPacket.
  EXPECT_EQ(Game::Runtime::JsonPacketHandler().Id(), 1);

  auto helper = Reflect::MakeRef<Game::Runtime::NetworkChannelHelper>();
  // Starts with a byte already in the stream, to show that Serialize appends and does not
  // overwrite.
  Bytes stream = {9};
  EXPECT_TRUE(helper->Serialize(*bytes, stream));
  EXPECT_EQ(stream, (Bytes{9, 1, 2, 3}));
  EXPECT_THROW(helper->Serialize(*json, stream), std::invalid_argument);

  Framework::ReferencePool::Release(std::move(json));
  Framework::ReferencePool::Release(std::move(header));
  Framework::ReferencePool::Release(std::move(bytes));
  EXPECT_EQ(Framework::ReferencePool::Acquire<Game::Runtime::JsonPacket>()->JsonData, "");
  EXPECT_EQ(Framework::ReferencePool::Acquire<Game::Runtime::PacketHeader>()->PacketLength(), 0);
  // Unlike the other two, a BytesPacket comes back from the pool with its old bytes still in it,
  // so whoever acquires one has to replace the contents before sending.
  EXPECT_EQ(Framework::ReferencePool::Acquire<Game::Runtime::BytesPacket>()->bytes, (Bytes{1, 2, 3}));
}
