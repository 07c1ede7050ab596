#include "game/core/LogHelper.h"

#include <span>

#include "engine/log/Debug.h"
#include "framework/error/GameFrameworkException.h"

namespace Game::Runtime {
namespace {

// `Game.Runtime.LogHelper()` gives scripts the process's one helper: it holds
// no state, and scripts own no objects but records.
LogHelper* sharedInstance() {
  static auto* helper = new LogHelper();  // never destroyed: handles to it may outlive static destruction
  return helper;
}

}  // namespace

void LogHelper::Log(Framework::GameFrameworkLogLevel level, const std::string& message) {
  using Framework::GameFrameworkLogLevel;
  switch (level) {
    case GameFrameworkLogLevel::Debug: return;
    case GameFrameworkLogLevel::Info: Engine::Debug::Log(message); return;
    case GameFrameworkLogLevel::Warning: Engine::Debug::LogWarning(message); return;
    case GameFrameworkLogLevel::Error: Engine::Debug::LogError(message); return;
    default: throw Framework::GameFrameworkException(message);
  }
}

void LogHelper::Bind(Reflect::ClassBuilder<LogHelper>& b) {
  b.Method("Log", &LogHelper::Log, {"level", "message"}).Constructor(&sharedInstance);
}

}  // namespace Game::Runtime
