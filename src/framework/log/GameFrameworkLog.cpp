/*
 * Sends messages of five levels to one process-wide log helper. Each level method only adds its
 * level and calls Write, which loads the current helper and passes the message on. The helper slot
 * is atomic, so it can be replaced on one thread while others log.
 */
#include "framework/log/GameFrameworkLog.h"

#include <atomic>

#include "reflect/ClassBuilder.h"

namespace Framework {
namespace {

// A local static is built on first use, so logging also works from other static initializers.
std::atomic<std::shared_ptr<ILogHelper>>& installed() {
  static std::atomic<std::shared_ptr<ILogHelper>> helper;
  return helper;
}

}  // namespace

// Storing null removes the helper, and later messages are dropped.
void GameFrameworkLog::SetLogHelper(std::shared_ptr<ILogHelper> helper) { installed().store(std::move(helper)); }

std::shared_ptr<ILogHelper> GameFrameworkLog::GetLogHelper() { return installed().load(); }

void GameFrameworkLog::Debug(const std::string& message) { Write(GameFrameworkLogLevel::Debug, message); }
void GameFrameworkLog::Info(const std::string& message) { Write(GameFrameworkLogLevel::Info, message); }
void GameFrameworkLog::Warning(const std::string& message) { Write(GameFrameworkLogLevel::Warning, message); }
void GameFrameworkLog::Error(const std::string& message) { Write(GameFrameworkLogLevel::Error, message); }
void GameFrameworkLog::Fatal(const std::string& message) { Write(GameFrameworkLogLevel::Fatal, message); }

void GameFrameworkLog::Write(GameFrameworkLogLevel level, const std::string& message) {
  // Held for the call, so a helper replaced meanwhile on another thread lives on.
  std::shared_ptr<ILogHelper> helper = GetLogHelper();
  // Without a helper the message is lost; nothing is queued for one installed later.
  if (helper) helper->Log(level, message);
}

// Scripts get the five level methods only; installing a helper and Write stay on the C++ side.
void GameFrameworkLog::Bind(Reflect::ClassBuilder<GameFrameworkLog>& b) {
  b.StaticMethod("Debug", &GameFrameworkLog::Debug, {"message"})
      .StaticMethod("Info", &GameFrameworkLog::Info, {"message"})
      .StaticMethod("Warning", &GameFrameworkLog::Warning, {"message"})
      .StaticMethod("Error", &GameFrameworkLog::Error, {"message"})
      .StaticMethod("Fatal", &GameFrameworkLog::Fatal, {"message"});
}

}  // namespace Framework
