/*
 * Tests how log messages travel to handlers. A call on the main thread reaches them directly,
 * while a call from another thread is held until the next frame starts and is then delivered on
 * the main thread. The fixture registers a handler that stores message, trace, type and thread,
 * and the tests compare these entries. The last test reads the debug build flag through the
 * reflection registry, as scripts do.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <thread>

#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/log/TracedError.h"
#include "reflect/Registry.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using Engine::Debug;
using Engine::LogType;

// One delivered message, with the thread on which the handler ran and not the one that logged it.
struct Entry {
  std::string message;
  std::string stackTrace;
  LogType type;
  std::thread::id thread;
  bool operator==(const Entry&) const = default;
};

class EngineLog : public ::testing::Test {
 protected:
  // Also called by hand in a later test, to register this handler again behind another one. The id
  // then refers to the newest registration.
  void SetUp() override {
    id = Debug::AddLogHandler([this](const std::string& m, const std::string& trace, LogType type) {
      entries.push_back({m, trace, type, std::this_thread::get_id()});
    });
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.message);
    return out;
  }
  std::vector<Entry> entries;
  int id = 0;
};

TEST_F(EngineLog, EachLevelReachesTheHandlerWithTheEngineLogTypeValues) {
  Debug::Log("info");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::LogAssertion("assumed");
  Debug::LogException(std::runtime_error("thrown"));
  Debug::LogException(Engine::TracedError("script failed", "stack traceback:\n\tmain.lua:3"));
  ASSERT_EQ(entries.size(), 6u);
  // Pairs each type with its number in the order of the calls above. The numbers do not follow
  // severity: Error is 0 and Log is 3.
  const std::pair<LogType, int> expected[] = {{LogType::Log, 3},       {LogType::Warning, 2}, {LogType::Error, 0},
                                              {LogType::Assert, 1},    {LogType::Exception, 4}, {LogType::Exception, 4}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].type, expected[i].first) << entries[i].message;
    EXPECT_EQ(static_cast<int>(entries[i].type), expected[i].second);
  }
  // A plain exception carries no trace, so the handler gets an empty string. A TracedError passes
  // its own on.
  EXPECT_EQ(entries[4].stackTrace, "");
  EXPECT_EQ(entries[5].message, "script failed");
  EXPECT_EQ(entries[5].stackTrace, "stack traceback:\n\tmain.lua:3");
  Debug::RemoveLogHandler(id);
  Debug::Log("after removal");
  EXPECT_EQ(entries.size(), 6u);
}

TEST_F(EngineLog, MessagesFromOtherThreadsArriveOnTheMainThreadAtTheNextFrameStart) {
  Engine::Player player({.fixedDt = 0.02, .unpaced = true});
  std::vector<std::string> seenBeforeTimeStep;
  // Order -1 places this step ahead of the delivery in the Time phase, so it sees the list as it
  // was before the held messages arrive.
  Engine::FrameStep before = Engine::PlayerLoop::AddStep(Engine::FramePhase::Time, -1, "before time",
                                                         [&] { seenBeforeTimeStep = messages(); });
  std::thread worker([] {
    Debug::Log("from worker 1");
    Debug::LogError("from worker 2");
  });
  // Joined before the frame runs, so both messages are already waiting and their order is settled.
  worker.join();
  EXPECT_TRUE(entries.empty());
  player.RunFrame();
  EXPECT_THAT(messages(), ElementsAre("from worker 1", "from worker 2"));
  // Has to be checked before the second frame, which would overwrite the copy with the two
  // delivered messages.
  EXPECT_TRUE(seenBeforeTimeStep.empty());
  for (const auto& e : entries) EXPECT_EQ(e.thread, std::this_thread::get_id());
  EXPECT_EQ(entries[1].type, LogType::Error);
  player.RunFrame();
  EXPECT_EQ(entries.size(), 2u);  // delivered once
}

TEST_F(EngineLog, LoggingInsideAHandlerReachesTheHandlersAgainUpToADepth) {
  // The fixture's handler would add a second entry per message and spoil the counts below.
  Debug::RemoveLogHandler(id);
  Debug::AddLogHandler([this](const std::string& m, const std::string&, LogType) {
    entries.push_back({m, "", LogType::Log, {}});
    Debug::Log("echo of " + m);  // would recurse for ever
  });
  Debug::Log("first");
  // Each nested call adds one entry until the depth limit is reached; the call beyond it no longer
  // gets to the handler.
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(Debug::kMaxHandlerDepth));
  EXPECT_EQ(entries[0].message, "first");
  EXPECT_EQ(entries[1].message, "echo of first");
  EXPECT_EQ(entries[2].message, "echo of echo of first");
  Debug::Log("second");  // the depth is counted per message, not kept
  EXPECT_EQ(entries.size(), 2u * Debug::kMaxHandlerDepth);
}

TEST_F(EngineLog, AThrowingHandlerDoesNotStopTheOthers) {
  Debug::RemoveLogHandler(id);
  Debug::AddLogHandler([](const std::string&, const std::string&, LogType) { throw std::runtime_error("handler"); });
  // Registered after the throwing handler, so the message has to get past the exception to be
  // recorded.
  SetUp();
  Debug::Log("still delivered");
  EXPECT_THAT(messages(), ElementsAre("still delivered"));
}

}  // namespace
}  // namespace EngineTest

namespace EngineTest {
namespace {

TEST(EngineDebugBuild, OffUnlessTheBuildSaysSoAndScriptsReadIt) {
  // Looked up by type and field name. The getter takes nullptr below because the field is static
  // and needs no instance.
  const Reflect::TypeInfo::Field* field = Reflect::Registry::Find("Engine.Debug")->FindField("isDebugBuild");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(Engine::Debug::isDebugBuild());
  EXPECT_FALSE(field->get(nullptr).AsBool());
  Engine::Debug::SetIsDebugBuild(true);
  EXPECT_TRUE(field->get(nullptr).AsBool());
  // An empty setter marks the field as read-only for reflection, while C++ code can still change
  // the flag.
  EXPECT_FALSE(field->set) << "scripts only read it";
}

}  // namespace
}  // namespace EngineTest
