// The client's channel, helper and scripts against the real game server of
// `game-tool serve`, started in-process on 127.0.0.1 with a free port.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "framework/reference/ReferencePool.h"
#include "game/net/JsonPacket.h"
#include "game/net/NetClientFixture.h"
#include "game/script/CryptUtility.h"
#include "game/script/TestData.h"
#include "serve/GameServer.h"

using GameTool::GameServer;
using GameTool::GameServerOptions;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Replies land in `received`; `field(i, name)` reads a field of reply i.
const char* kReceive = R"(
json = require('rapidjson')
received = {}
function NetMsg(text) received[#received + 1] = text end
function field(i, name) return json.decode(received[i])[name] end
)";

// A test starts the server with Serve, opens channels with Connect and then runs frames until
// replies or channel events arrive. The channels and the received texts live in Lua globals, so
// most checks read them back through Run.
class GameServerTest : public NetTest::NetClientFixture {
 protected:
  // Fixed steps of 0.05 s make timing countable in frames, which the heartbeat test relies on;
  // unpaced frames do not wait for real time.
  explicit GameServerTest(Engine::PlayerOptions options = {.fixedDt = 0.05, .unpaced = true})
      : NetClientFixture(options) {
    // Defines NetMsg before a channel exists, so that even a greeting sent right after connecting
    // is recorded.
    Run(kReceive);
  }

  // Call this before Connect, which uses the port stored here.
  void Serve(GameServerOptions options = {}) {
    server = std::make_unique<GameServer>(std::move(options));
    port = server->Start();
  }
  // Script-made channel `name`, connected to the server.
  void Connect(const std::string& name = "main") {
    // `name` is both the channel's name and the Lua global that holds it, so it must be a valid
    // Lua identifier.
    Run(name + " = Game.Runtime.ClientApp.Network:CreateNetworkChannel('" + name +
        "', Game.Runtime.NetworkChannelHelper())\n" + name + ":Connect('127.0.0.1', " + std::to_string(port) + ")");
    // Connecting finishes during later frames. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return Run("return " + name + ".Connected")[0].AsBool(); }));
  }
  int ReceivedCount() { return static_cast<int>(Run("return #received")[0].AsInt()); }
  // `i` is a Lua index, so the first reply is 1.
  std::string Received(int i) { return Run("return received[" + std::to_string(i) + "]")[0].AsString(); }
  bool WaitReceived(int n) {
    // Several replies can arrive in one frame, so this accepts more than `n`; a test that needs
    // the exact number checks ReceivedCount itself.
    return RunUntil([&] { return ReceivedCount() >= n; });
  }
  // Server lines come from its thread and reach the log handlers one frame later.
  bool ServerLogged(const std::string& part) {
    auto logged = [&](Engine::LogType type) {
      // The prefix keeps a client line that happens to contain the same text from matching.
      for (const auto& [t, message] : log)
        if (t == type && message.starts_with("Game server: ") && message.find(part) != std::string::npos) return true;
      return false;
    };
    return RunUntil([&] { return logged(Engine::LogType::Log) || logged(Engine::LogType::Warning); });
  }

  std::unique_ptr<GameServer> server;
  int port = 0;
};

}  // namespace

TEST_F(GameServerTest, EachMessageIsEchoedWithItsSequenceNumberAndLoggedWithItsBodyLength) {
  Serve();
  Connect();
  // Both messages are sent from one script call, so they can reach the server together and must
  // still be split and numbered in order.
  Run("main:SendMessage('{}') main:SendMessage('0123456789abcdef')");
  ASSERT_TRUE(WaitReceived(2));

  EXPECT_EQ(Received(1), R"({"type":"echo","seq":1,"echo":"{}"})");
  EXPECT_EQ(Run("return field(2, 'seq')")[0].AsInt(), 2);
  EXPECT_EQ(Run("return field(2, 'echo')")[0].AsString(), "0123456789abcdef");
  // "{}" is one cipher block; sixteen bytes of text take two.
  EXPECT_TRUE(ServerLogged("message 1 (16-byte body): {}"));
  // Padding adds at least one byte, so a text that already fills its block of 16 grows by a whole
  // block to 32.
  EXPECT_TRUE(ServerLogged("message 2 (32-byte body): 0123456789abcdef"));
}

TEST_F(GameServerTest, TheLogMasksSecretMembersOfAMessage) {
  Serve();
  Connect();
  // The secret names come in mixed case, at the top level and inside a nested object. The value of
  // "signs" is an array holding an object, and the log must replace all of it with one mask.
  Run(R"(main:SendMessage('{"cmd":"login","Token":"t0k3n","user":{"name":"ann","passWord":"pw1"},"signs":[1,{"x":2}]}'))");
  ASSERT_TRUE(WaitReceived(1));
  EXPECT_TRUE(ServerLogged(R"({"cmd":"login","Token":"***","user":{"name":"ann","passWord":"***"},"signs":"***"})"));
  // The client still gets back what it sent.
  EXPECT_NE(Received(1).find("t0k3n"), std::string::npos);
}

TEST_F(GameServerTest, NonAsciiTextReachesNetMsgUnchangedBothWays) {
  // The text contains UTF-8 characters of two, three and four bytes, so a conversion that handles
  // only the shorter ones would show up.
  const std::string greeting = "{\"hello\":\"h\xC3\xA9llo \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\"}";
  Serve({.greeting = greeting});
  Connect();
  ASSERT_TRUE(WaitReceived(1));
  EXPECT_EQ(Received(1), greeting);

  Run("sent = received[1] main:SendMessage(sent)");
  ASSERT_TRUE(WaitReceived(2));
  // The comparison runs in Lua on the decoded field, so it does not matter how the reply escapes
  // the quotes of the nested JSON.
  EXPECT_TRUE(Run("return field(2, 'echo') == sent")[0].AsBool()) << Received(2);
}

TEST_F(GameServerTest, HeartBeatMessagesGetHeartBeatAnswersAndCloseAfterEndsTheConnection) {
  GameServerOptions closing;
  // Heartbeats count towards this limit like other messages, and the third message is still
  // answered before the close.
  closing.closeAfter = 3;
  Serve(closing);
  Connect();
  Run("main:SendMessage('{\"type\":\"heartbeat\"}') main:SendMessage('[1]') "
      "main:SendMessage('{\"type\":\"heartbeat\"}')");
  // Waiting for the close instead of for three replies lets the exact count below show that no
  // answer was lost or added.
  ASSERT_TRUE(RunUntil([&] { return Raised("closed main"); }));

  ASSERT_EQ(ReceivedCount(), 3);
  EXPECT_EQ(Received(1), R"({"type":"heartbeat","seq":1})");
  EXPECT_EQ(Received(2), R"({"type":"echo","seq":2,"echo":"[1]"})");
  EXPECT_EQ(Received(3), R"({"type":"heartbeat","seq":3})");
  // The client's port is picked by the system, so the check stops at the colon.
  EXPECT_TRUE(ServerLogged("closing 127.0.0.1:"));
}

TEST_F(GameServerTest, OneMissedHeartBeatKeepsTheChannelAndTwoCloseIt) {
  // A silent server still reads and logs what it gets, which is how the last check can see the
  // heartbeats.
  Serve({.greeting = "{}", .silent = true});
  Connect();
  Run("beats = 0 function SendHeartBeat() beats = beats + 1 main:SendMessage('{\"type\":\"heartbeat\"}') end");
  // With frames of 0.05 s this makes a heartbeat due every second frame. The first one has no
  // unanswered heartbeat before it, so four frames give two beats but only one miss.
  Run("main.HeartBeatInterval = 0.1");

  // Frames of 0.05 s: heartbeats at 0.1, 0.2 (the first miss) and 0.3 s (the second).
  Frames(4);
  EXPECT_THAT(raised, ElementsAre("connected main", "missed 1 main"));
  EXPECT_TRUE(Run("return main.Connected")[0].AsBool());
  Frames(2);
  EXPECT_THAT(raised, ElementsAre("connected main", "missed 1 main", "missed 2 main", "closed main"));
  EXPECT_FALSE(Run("return main.Connected")[0].AsBool());
  // The third heartbeat still goes out although its miss closes the channel; the server's log of
  // message 3 confirms it.
  EXPECT_EQ(Global<int>("beats"), 3);
  EXPECT_EQ(ReceivedCount(), 0);  // silent: not even the greeting
  EXPECT_TRUE(ServerLogged("message 3 (32-byte body): {\"type\":\"heartbeat\"}"));
}

TEST_F(GameServerTest, AnErrorClosesTheChannel) {
  // The server greets under another key, so its greeting does not decrypt
  // (test keys for which the padding check fails).
  Game::Runtime::CryptUtility::SetNetMsgPassWord(GameTest::TestKey(16, 5));
  Serve({.greeting = "{}"});
  Game::Runtime::CryptUtility::SetNetMsgPassWord(GameTest::TestKey(16, 4));
  // The Connect helper is not used because the channel may close in the same frame run, before its
  // wait could see it connected.
  Run("main = Game.Runtime.ClientApp.Network:CreateNetworkChannel('main', Game.Runtime.NetworkChannelHelper())\n"
      "main:Connect('127.0.0.1', " +
      std::to_string(port) + ")");
  ASSERT_TRUE(RunUntil([&] { return Raised("closed main"); }));
  // The two-byte greeting is padded to 16 bytes. The full list also fixes the order: the error is
  // raised once, and before the close.
  EXPECT_THAT(raised, ElementsAre("connected main",
                                  "error main: Can not deserialize packet: packet body of 16 bytes does not decrypt: "
                                  "bad padding",
                                  "closed main"));
  EXPECT_FALSE(Run("return main.Connected")[0].AsBool());
  EXPECT_EQ(ReceivedCount(), 0);
}

TEST_F(GameServerTest, ClosedChannelSendsNothingAndAMissingNetMsgDropsTheMessage) {
  Serve({.greeting = "{\"first\":true}"});
  // Taken away before connecting, so that the greeting arrives while no function is there to
  // receive it.
  Run("saved = NetMsg NetMsg = nil");
  Connect();
  // Dispatched packets go back to the pool: the greeting has met the missing NetMsg.
  ASSERT_TRUE(RunUntil([] { return Framework::ReferencePool::GetReleaseCount<Game::Runtime::JsonPacket>() == 1; }));
  // The message is sent on the closed channel first, and only then is NetMsg restored for the next
  // channel.
  Run("main:Close() main:SendMessage('{\"dropped\":true}') NetMsg = saved");
  Connect("again");
  Run("again:SendMessage('{\"sent\":true}')");
  // The two texts are the greeting and the echo of the second connection; the first connection's
  // greeting was dropped.
  ASSERT_TRUE(WaitReceived(2));

  EXPECT_EQ(Received(1), "{\"first\":true}");
  EXPECT_EQ(Run("return field(2, 'echo')")[0].AsString(), "{\"sent\":true}");
  // Numbering starts at 1 for the new connection.
  EXPECT_EQ(Run("return field(2, 'seq')")[0].AsInt(), 1);
  EXPECT_TRUE(ServerLogged("message 1 (16-byte body): {\"sent\":true}"));
  EXPECT_FALSE(Logged(Engine::LogType::Log, "dropped"));
  EXPECT_FALSE(Logged(Engine::LogType::Error, ""));
}

TEST_F(GameServerTest, AFrameTheServerCannotDecodeClosesThatConnectionOnly) {
  Serve();
  Connect("bad");
  Connect("good");
  // The packet is a hand-made frame: a four-byte big-endian length of 5, then five bytes. The
  // doubled backslashes leave the escapes for Lua to read.
  Run("local p = Game.Runtime.BytesPacket() p.bytes = '\\0\\0\\0\\5hello' bad:Send(p)");
  ASSERT_TRUE(RunUntil([&] { return Raised("closed bad"); }));
  EXPECT_TRUE(ServerLogged("bad frame: packet length 5 is not a positive multiple of 16; closing the connection"));

  // The other connection is used only after the bad one has closed, and its numbering is not
  // affected.
  Run("good:SendMessage('{}')");
  ASSERT_TRUE(WaitReceived(1));
  EXPECT_EQ(Received(1), R"({"type":"echo","seq":1,"echo":"{}"})");
}

TEST_F(GameServerTest, DeeplyNestedMessagesAreEchoedAndTheServerGoesOn) {
  Serve();
  Connect();
  // The brackets are never closed, so this is not valid JSON, and a parser that recurses for each
  // one could run out of stack. The server has to treat it as plain text.
  Run("deep = string.rep('[', 150000) main:SendMessage(deep)");
  // Nested beyond the limit the heartbeat check reads to: answered as an echo.
  Run("overLimit = '{\"type\":\"heartbeat\",\"x\":' .. string.rep('[', 1001) .. string.rep(']', 1001) .. '}' "
      "main:SendMessage(overLimit)");
  // Here the nesting is shallow and comes before the type, so the message must still be recognised
  // as a heartbeat.
  Run("main:SendMessage('{\"x\":[[[1]]],\"type\":\"heartbeat\"}')");
  ASSERT_TRUE(WaitReceived(3));

  // Compared inside Lua, so a failure does not print 150000 brackets.
  EXPECT_TRUE(Run("return field(1, 'type') == 'echo' and field(1, 'echo') == deep")[0].AsBool());
  EXPECT_TRUE(Run("return field(2, 'type') == 'echo' and field(2, 'echo') == overLimit")[0].AsBool());
  EXPECT_EQ(Received(3), R"({"type":"heartbeat","seq":3})");
}

TEST_F(GameServerTest, StartBindsAFreePortOnLoopbackAndATakenPortIsAClearError) {
  Serve();
  EXPECT_GT(port, 0);
  EXPECT_TRUE(ServerLogged("listening on 127.0.0.1:" + std::to_string(port)));
  GameServerOptions taken;
  // The first server still holds this port, so the second one cannot bind it.
  taken.port = port;
  GameServer second(taken);
  // A plain try block is used because the text of the exception is checked as well as its type.
  try {
    second.Start();
    ADD_FAILURE() << "a taken port was bound";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("Game server: cannot listen on 127.0.0.1:" + std::to_string(port)));
  }

  // Frees the port, so the next connection attempt finds no listener.
  server->Stop();
  Run("ch = Game.Runtime.ClientApp.Network:CreateNetworkChannel('late', Game.Runtime.NetworkChannelHelper())\n"
      "ch:Connect('127.0.0.1', " +
      std::to_string(port) + ")");
  // Waits for whichever event comes first; the exact list then shows that it was the error and
  // that no connected event came before it.
  ASSERT_TRUE(RunUntil([&] { return !raised.empty(); }));
  EXPECT_THAT(raised, ElementsAre(HasSubstr("error late: Can not connect to 127.0.0.1:" + std::to_string(port))));
}

// Each round connects a channel that the server closes after one answer; a
// script's handlers hear of it through the Event component.
TEST_F(GameServerTest, ScriptHandlersHearTheServerCloseTheChannel) {
  GameServerOptions closing;
  // One message is enough to make the server end the connection, so each round sends a single one.
  closing.closeAfter = 1;
  Serve(closing);
  std::vector<std::string> failures;  // the stack texts of the failed handler's reports
  int failureLog = Engine::Debug::AddLogHandler([&](const std::string& message, const std::string& trace,
                                                    Engine::LogType type) {
    // Only the deliberate failure is collected, so other exceptions do not change the count
    // checked at the end.
    if (type == Engine::LogType::Exception && message.find("handler failed on purpose") != std::string::npos)
      failures.push_back(trace);
  });
  // Seen also stores the event in the global `kept`, which the last checks use after the event's
  // delivery is over.
  Run(R"(
    heard = {}
    closedId = Framework.NetworkClosedEventArgs.EventId
    function Boom(sender, e) error('handler failed on purpose') end
    function Seen(sender, e) heard[#heard + 1] = e.NetworkChannel.Name kept = e end
  )");
  struct Round {
    const char* channel;
    const char* subscribe;
    const char* heard;  // the names Seen has recorded after the channel closed
  };
  // The rounds build on each other: Boom stays subscribed from the first, and `heard` is not
  // cleared. The second round therefore expects the old list unchanged, since Seen no longer
  // listens.
  const Round rounds[] = {
      // Seen twice is one subscription; Boom, subscribed first, does not stop it.
      {"first", "ev:Subscribe(closedId, Boom) ev:Subscribe(closedId, Seen) ev:Subscribe(closedId, Seen)", "first"},
      {"second", "ev:Unsubscribe(closedId, Seen)", "first"},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.channel);
    // A Lua local ends with its chunk, so `ev` is declared again in each round.
    Run(std::string("local ev = Game.Runtime.ClientApp.Event ") + r.subscribe);
    Connect(r.channel);
    Run(std::string(r.channel) + ":SendMessage('{}')");
    ASSERT_TRUE(RunUntil([&] { return Raised(std::string("closed ") + r.channel); }));
    // Runs one more frame after the fixture has seen the close, so the script handlers have had
    // their turn before `heard` is read.
    Frames(1);
    EXPECT_EQ(Run("return table.concat(heard, ',')")[0].AsString(), r.heard);
  }
  // One Unsubscribe was enough although Seen had been subscribed twice.
  EXPECT_FALSE(Run("return Game.Runtime.ClientApp.Event:Check(closedId, Seen)")[0].AsBool());
  EXPECT_TRUE(Run("return Game.Runtime.ClientApp.Event:Check(closedId, Boom)")[0].AsBool());

  // The handler refers to the local `failures`, so it is removed before the ASSERT below can end
  // the test.
  Engine::Debug::RemoveLogHandler(failureLog);
  ASSERT_EQ(failures.size(), 2u) << "Boom ran and was reported in both rounds";
  // The report must name the Lua function that failed, not just its message.
  EXPECT_THAT(failures[0], HasSubstr("stack traceback:"));
  EXPECT_THAT(failures[0], HasSubstr("in function 'Boom'"));

  // The event outlived its delivery only as a null reference.
  EXPECT_TRUE(Run("return kept:IsNull()")[0].AsBool());
  EXPECT_THAT(ScriptErrorOf("return kept.NetworkChannel"),
              HasSubstr("attempt to use a destroyed Framework.NetworkClosedEventArgs"));
}

TEST(GameServerOptions, TheServeCommandTakesTheGameServerOptions) {
  CLI::App serve;
  GameServerOptions options;
  GameTool::AddGameServerOptions(serve, options);
  // CLI11 takes a vector of arguments from its end, so this reads as --game-port 9001 --silent
  // --greeting "hi there" --close-after 4.
  serve.parse(
      std::vector<std::string>{"4", "--close-after", "hi there", "--greeting", "--silent", "9001", "--game-port"});
  EXPECT_EQ(options.port, 9001);
  EXPECT_EQ(options.greeting, "hi there");
  EXPECT_TRUE(options.silent);
  EXPECT_EQ(options.closeAfter, 4);
  // The host was not given, so parsing must leave its default alone.
  EXPECT_EQ(options.host, "127.0.0.1");

  GameServerOptions bad;
  CLI::App other;
  GameTool::AddGameServerOptions(other, bad);
  // Also in reverse order. 70000 is above the highest port, 65535, and both values are refused
  // during parsing, before a server could be started with them.
  EXPECT_THROW(other.parse(std::vector<std::string>{"70000", "--game-port"}), CLI::ValidationError);
  EXPECT_THROW(other.parse(std::vector<std::string>{"-1", "--close-after"}), CLI::ValidationError);
}
