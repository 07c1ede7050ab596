/*
 * Checks how the log helper passes framework log levels on to the engine log, and that it works
 * when created by its registered name and installed in GameFrameworkLog. LogCapture records what
 * reaches the engine, so a test can also prove that nothing was logged.
 */
#include <gtest/gtest.h>

#include "game/core/CoreTypes.h"
#include "game/core/LogHelper.h"
#include "support/LogCapture.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/log/GameFrameworkLog.h"

namespace {

using Framework::GameFrameworkLogLevel;
using Engine::LogType;

// Four calls give three entries: the Debug text is not expected in the engine log, and the others
// keep their order.
TEST(LogHelper, EachLevelReachesItsEngineLog) {
  Game::Runtime::LogHelper helper;
  TestSupport::LogCapture log;
  helper.Log(GameFrameworkLogLevel::Debug, "debug text");
  helper.Log(GameFrameworkLogLevel::Info, "info text");
  helper.Log(GameFrameworkLogLevel::Warning, "warning text");
  helper.Log(GameFrameworkLogLevel::Error, "error text");
  std::vector<TestSupport::LogCapture::Entry> expected = {
      {LogType::Log, "info text"}, {LogType::Warning, "warning text"}, {LogType::Error, "error text"}};
  EXPECT_EQ(log.Entries(), expected);
}

TEST(LogHelper, FatalAndUnknownLevelsThrowWithTheMessage) {
  Game::Runtime::LogHelper helper;
  TestSupport::LogCapture log;
  // The value 9 stands for a level the helper does not know; it must end like Fatal, in an
  // exception that carries the text.
  for (auto level : {GameFrameworkLogLevel::Fatal, static_cast<GameFrameworkLogLevel>(9)}) {
    try {
      helper.Log(level, "fatal text");
      ADD_FAILURE() << "no exception";
    } catch (const Framework::GameFrameworkException& e) {
      EXPECT_STREQ(e.what(), "fatal text");
    }
  }
  // The message travels in the exception alone and is not logged as well.
  EXPECT_TRUE(log.Entries().empty());
}

TEST(LogHelper, InstalledByTypeNameCarriesTheFrameworkLog) {
  Game::Runtime::RegisterCoreTypes();
  const Reflect::TypeInfo* type = Reflect::Registry::Find("Game.Runtime.LogHelper");
  ASSERT_NE(type, nullptr);
  auto* created = dynamic_cast<Framework::ILogHelper*>(type->Create());
  ASSERT_NE(created, nullptr);
  // The shared_ptr takes ownership of the object that Create returned.
  Framework::GameFrameworkLog::SetLogHelper(std::shared_ptr<Framework::ILogHelper>(created));
  TestSupport::LogCapture log;
  Framework::GameFrameworkLog::Warning("through the framework");
  EXPECT_EQ(log.Entries(), (std::vector<TestSupport::LogCapture::Entry>{{LogType::Warning, "through the framework"}}));
  EXPECT_THROW(Framework::GameFrameworkLog::Fatal("stop"), Framework::GameFrameworkException);
  // Clears the program-wide helper so that later tests do not log through it.
  Framework::GameFrameworkLog::SetLogHelper(nullptr);
}

}  // namespace
